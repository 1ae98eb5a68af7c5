-- options: --launcher --no-raster
-- In Japanese: the launcher's pages, the language dialog, and every page of the settings window,
-- each in pictures, with their words in Japanese.
local check = require "check"

local TABS = "1270"

check.eventually(function() return dialog_read("1").enabled end)
check.equal(dialog_read("1").text, "ゲームを始める")
check.equal(dialog_read(TABS).text, "お知らせ")
dialog_shot("launcher_notice.png")
dialog_choose(TABS, "設定")
dialog_shot("launcher_settings.png")
dialog_click("1439")
check.equal(dialog_read("1439").text, "日本語")
dialog_shot("language.png")
dialog_close(false)
dialog_click("1")
check.eventually(function() return top() == "Title" end)
frames(30)

command(41012)
frames(1)
check.equal(dialog(), "131")
local pages = {"サウンド", "メッセージ", "ボイス", "その他の設定", "システム情報"}
for place, words in ipairs(pages) do
    dialog_choose(TABS, place)
    check.equal(dialog_read(TABS).text, words)
    check.equal(dialog_read("1432").text, "閉じる")
    dialog_shot(("settings_%d.png"):format(place))
end
dialog_choose(TABS, 3)
dialog_click("1100")
check.equal(dialog(), "149")
dialog_shot("voice_volume.png")
dialog_close(false)
dialog_choose(TABS, 5)
dialog_choose("1228", true)
dialog_shot("settings_5_detail.png")
dialog_click("1432")
check.equal(dialog(), nil)
allow_quit()
require("window").close()
error("the game is still running")
