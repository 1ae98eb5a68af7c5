-- The play functions of the dialogs: a dialog the game opens is played while the game waits under
-- it, a control that a player could not use is refused, and a dialog still open at the end of the
-- script is closed as by its Escape.
local check = require "check"

local SETTINGS, TABS, SOUND_PAGE = "131", "1270", 41012

check.eventually(function() return top() == "Title" end)
frames(60)
check.equal(dialog(), nil)
check.equal(select("#", dialog()), 0)
assert(not pcall(dialog_click, "1432"), "a dialog function without a dialog")

command(SOUND_PAGE)
frames(1)
local name, title = dialog()
check.equal(name, SETTINGS)
check.equal(title, "Settings")

-- The game waits: its picture stays as it was, however many frames pass.
screenshot("under_dialog_1.png")
frames(30)
screenshot("under_dialog_2.png")
check.equal(check.read("under_dialog_1.png") == check.read("under_dialog_2.png"), true)

-- Controls by their number and by their words; what is not there, or cannot be used, is an error.
check.equal(dialog_read("Close").text, dialog_read("1432").text)
check.equal(dialog_read(TABS).text, "Sound")
dialog_choose(TABS, "Voice")
check.equal(dialog_read(TABS).choice, 3)
for _, call in ipairs {
    {dialog_click, "no such control"},
    {dialog_choose, TABS, 9},
    {dialog_choose, TABS, "no such tab"},
    {dialog_click, TABS},
} do
    local ok, message = pcall(unpack(call))
    assert(not ok, ("%s %s was taken"):format(tostring(call[2]), tostring(call[3])))
    assert(message:find("dialog") or message:find("entry") or message:find("control"), message)
end
dialog_choose(TABS, 1)
local BACK_VOICE = "1252" -- the sample has no back voices: their row is hidden
check.equal(dialog_read(BACK_VOICE).visible, false)
local ok, message = pcall(dialog_choose, BACK_VOICE, 50)
assert(not ok and message:find("hidden"), message)
local MUSIC = "1236"
local ends = dialog_read(MUSIC)
assert(not pcall(dialog_choose, MUSIC, ends.maximum + 1), "past the slider's end")
dialog_choose(MUSIC, ends.minimum)
check.equal(dialog_read(MUSIC).value, ends.minimum)

-- Closed, the game goes on; opened again, the page keeps what was chosen.
dialog_close(false)
check.equal(dialog(), nil)
frames(30)
screenshot("after_dialog.png")
-- The title's picture moves while the game runs.
check.equal(check.read("after_dialog.png") ~= check.read("under_dialog_2.png"), true)
command(SOUND_PAGE)
frames(1)
check.equal(dialog_read(MUSIC).value, ends.minimum)
dialog_choose(MUSIC, ends.value)
-- The script ends with the dialog open.
