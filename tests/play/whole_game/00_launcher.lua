-- options: --launcher --no-raster
-- The game starts as a player's does, through the launcher: its notice, its manual link, its
-- settings tab with the screen, the gamepad and the language, and its start button. What it changes
-- it puts back, and it leaves no save, so that the story begins as on a first run.
local check = require "check"
local journey = require "journey"

local LAUNCHER, LANGUAGES = "144", "235"
local START, TABS, MANUAL = "1", "1270", "41028"
local VSYNC, WHEEL, RESOLUTION, LANGUAGE, RESET = "1278", "1284", "1274", "1439", "1295"
local PAD_MODE, PAD_DEVICE = "1349", "1343"

check.equal(dialog(), LAUNCHER)
check.equal(top(), "") -- the game waits under it
-- "Start the Game" waits for the data.
check.eventually(function() return dialog_read(START).enabled end, 600)
dialog_shot("launcher_notice.png")
check.equal(dialog_read(TABS).choice, 1)

dialog_click(MANUAL)
frames(2)
check.equal(dialog(), LAUNCHER)

dialog_choose(TABS, 2)
frames(2)
check.equal(dialog_read(TABS).choice, 2)
dialog_shot("launcher_settings.png")

-- The switches of the screen take a click each, and a second puts them back.
for _, switch in ipairs {VSYNC, WHEEL} do
    local before = dialog_read(switch).checked
    dialog_choose(switch, not before)
    check.equal(dialog_read(switch).checked, not before)
    dialog_choose(switch, before)
    check.equal(dialog_read(switch).checked, before)
end

-- Another resolution, then the one it had.
local resolution = dialog_read(RESOLUTION)
check.equal(resolution.enabled, true)
dialog_choose(RESOLUTION, resolution.choice == 1 and 2 or 1)
check.equal(dialog_read(RESOLUTION).choice ~= resolution.choice, true)
dialog_choose(RESOLUTION, resolution.choice)
check.equal(dialog_read(RESOLUTION).text, resolution.text)

-- Choosing the gamepad by hand opens its list; "Automatic" closes it again.
check.equal(dialog_read(PAD_MODE).choice, 1)
check.equal(dialog_read(PAD_DEVICE).enabled, false)
dialog_choose(PAD_MODE, 2)
check.equal(dialog_read(PAD_DEVICE).enabled, true)
dialog_shot("launcher_pads.png")
dialog_choose(PAD_MODE, 1)
check.equal(dialog_read(PAD_DEVICE).enabled, false)

-- The language is asked in a dialog of its own; leaving it with "Exit" keeps the language, in
-- whichever language the game runs.
local language = dialog_read(START).text == "ゲームを始める" and "日本語" or "English"
dialog_click(LANGUAGE)
check.equal(dialog(), LANGUAGES)
dialog_shot("launcher_language.png")
check.equal(dialog_read("1439").text, language)
dialog_click("2")
check.equal(dialog(), LAUNCHER)

-- The reset asks first; declined, it keeps the page as it was.
dialog_click(RESET)
check.equal(dialog(), LAUNCHER)
check.equal(dialog_read(RESOLUTION).text, resolution.text)

dialog_choose(TABS, 1)
check.equal(dialog_read(TABS).choice, 1)
dialog_click(START)
check.equal(dialog(), nil)
check.eventually(function() return top() == "Title" end)
frames(60)

for slot = journey.story_slot, journey.battle_slot do
    check.equal(journey.saved(slot), false)
end
allow_quit()
require("window").close()
error("the game is still running")
