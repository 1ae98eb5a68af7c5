-- The settings window over the camp: opened from the window menu and from the system menu's
-- Settings row, each page visited, a setting changed on each and seen in the game, then put back.
local check = require "check"
local journey = require "journey"
local window = require "window"

local SETTINGS, VOICE_VOLUME = "131", "149"
local TABS, CLOSE = "1270", "1432"
local SETTINGS_FILE = "user/settings.ini"

--- The stored value of a setting of the settings file; nil when it holds none.
local function stored(name)
    local text = check.read(SETTINGS_FILE)
    return tonumber(text:match("\n" .. name .. "=dword:(%d+)"))
end

local function page(tab, shot)
    dialog_choose(TABS, tab)
    check.equal(dialog_read(TABS).choice, tab)
    dialog_shot(shot)
end

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)
frames(30)

-- From the window menu, at the page of its command.
command(41012) -- Settings > Sound
frames(2)
check.equal(dialog(), SETTINGS)
check.equal(dialog_read(TABS).choice, 1)
dialog_shot("settings_sound.png")

-- Sound: the music's slider moves its level, which the game keeps.
local MUSIC = "1236"
local music = dialog_read(MUSIC).value
dialog_choose(MUSIC, 60)
check.equal(dialog_read(MUSIC).value, 60)
check.equal(dialog_read("1237").text, "60")

-- Message: the speed of the text, played in the page's own sample; at the slowest it has shown
-- less of it after a second than at the fastest.
page(2, "settings_message.png")
local SPEED, SAMPLE = "1253", "1255"
local speed = dialog_read(SPEED)
local function sample_after_a_second(value)
    dialog_choose(SPEED, value)
    frames(60)
    return #dialog_read(SAMPLE).text
end
local fast = sample_after_a_second(speed.maximum)
check.equal(fast > 0, true)
check.equal(sample_after_a_second(speed.minimum) < fast, true)
dialog_shot("settings_message_changed.png")
-- The font is chosen in a dialog of its own; cancelled, it keeps the face.
local FACE = dialog_read("1340").text
dialog_click("1339")
check.equal(dialog() ~= SETTINGS, true)
dialog_shot("settings_message_font.png")
dialog_close(false)
check.equal(dialog(), SETTINGS)
check.equal(dialog_read("1340").text, FACE)

-- Voice: a character's own volume is asked in a dialog of its own.
page(3, "settings_voice.png")
local MAREN_VOICE = "Ma10001"
local volume = game(("return _getvoicevolume(%q)"):format(MAREN_VOICE))
dialog_click("1100")
check.equal(dialog(), VOICE_VOLUME)
dialog_shot("settings_voice_volume.png")
dialog_choose("1244", 40)
dialog_click("1") -- OK
check.equal(dialog(), SETTINGS)
check.equal(game(("return _getvoicevolume(%q)"):format(MAREN_VOICE)) < volume, true)

-- Other Settings: without the story's effects the game skips them, from the page's store on the
-- change of tab.
page(4, "settings_other.png")
local EFFECTS = "1213"
check.equal(game("return _IsEffectSkip()"), false)
dialog_choose(EFFECTS, false)

-- System Information: the detailed view shows the log in place of the machine's facts.
page(5, "settings_system.png")
check.equal(game("return _IsEffectSkip()"), true)
local DETAIL, LOG = "1228", "1230"
check.equal(dialog_read(LOG).visible, false)
dialog_choose(DETAIL, true)
check.equal(dialog_read(LOG).visible, true)
check.equal(dialog_read(LOG).text:find("Product: ", 1, true) ~= nil, true)
check.equal(dialog_read(DETAIL).checked, true)
dialog_shot("settings_system_detail.png")
dialog_choose(DETAIL, false)
check.equal(dialog_read(LOG).visible, false)
dialog_click("1229") -- Copy

dialog_click(CLOSE)
check.equal(dialog(), nil)
frames(10)
check.equal(top(), "Camp")
-- Stored at the close.
check.equal(stored("MusicVolume") or -1, 60)

-- From the system menu's Settings row; the changes are there, and each is put back.
command(window.system_menu)
frames(10)
check.equal(top(), "SystemMenu")
screenshot("settings_row.png")
for _ = 1, 3 do
    key("Down")
end
key("Enter")
check.eventually(function() return dialog() == SETTINGS end, 30)
page(1, "settings_sound_again.png")
check.equal(dialog_read(MUSIC).value, 60)
dialog_choose(MUSIC, music)
page(2, "settings_message_again.png")
dialog_choose(SPEED, speed.value)
page(3, "settings_voice_again.png")
dialog_click("1100")
check.equal(dialog(), VOICE_VOLUME)
dialog_choose("1244", 100)
dialog_click("1")
check.equal(game(("return _getvoicevolume(%q)"):format(MAREN_VOICE)), volume)
page(4, "settings_other_again.png")
check.equal(dialog_read(EFFECTS).checked, false)
dialog_choose(EFFECTS, true)
dialog_close(false)
check.equal(dialog(), nil)
check.equal(game("return _IsEffectSkip()"), false)
check.equal(stored("MusicVolume") or music, music)
frames(10)

-- Each page's own command of the window menu opens the window at that page.
for tab, page_command in ipairs {41012, 41013, 41015, 41014, 41011} do
    command(page_command)
    frames(1)
    check.equal(dialog(), SETTINGS)
    check.equal(dialog_read(TABS).choice, tab)
    dialog_click(CLOSE)
    check.equal(dialog(), nil)
    frames(5)
end

-- The window menu's version notice comes and goes without keeping the game waiting.
local VERSION = 41029
command(VERSION)
frames(5)
check.equal(dialog(), nil)
check.equal(top(), "Camp")

allow_quit()
window.close()
error("the game is still running")
