-- The save slots of the run's user folder, and reaching them on the save and load screens.
local screen = require "screen"
local slot_files = {}

local folder = "user/documents/TarkelWorks/wendrel_4/save/"

--- The file of a slot, from the run's folder.
function slot_files.path(slot)
    return ("%ssave%03d.dat"):format(folder, slot + 1)
end

--- Whether a slot's save file is there.
function slot_files.exists(slot)
    local file = io.open(slot_files.path(slot), "rb")
    if file then
        file:close()
    end
    return file ~= nil
end

--- The middle of a slot's cell on the first page, in the design's pixels.
function slot_files.cell(slot)
    local column, row = math.floor((slot % 10) / 5), slot % 5
    return 470 + 450 * column, 170 + 110 * row
end

--- Points at a slot's cell and clicks it.
function slot_files.choose(slot)
    local x, y = slot_files.cell(slot)
    screen.point(x, y)
    frames(3)
    screen.click(x, y)
end

--- Saves into `slot` through F6 and the system menu's first row, and is back at the process
--- `over` (the battle, the story's "Script") once the notice is taken.
function slot_files.save_by_menu(slot, over)
    local check = require "check"
    key("F6")
    check.eventually(function() return top() == "SystemMenu" end, 200)
    frames(10)
    key("Enter") -- Save, the first row
    frames(20)
    slot_files.choose(slot)
    frames(20)
    check.equal(slot_files.exists(slot), true)
    key("Enter") -- the notice
    check.eventually(function() return top() == over end, 200)
end

--- Opens the save screen through F6 and the system menu's first row.
function slot_files.open_save_screen()
    local check = require "check"
    key("F6")
    check.eventually(function() return top() == "SystemMenu" end, 200)
    frames(20)
    key("Enter") -- Save, the first row
    frames(30)
end

--- In the story, saves into the first slot by the keys alone and takes the notice.
function slot_files.save_first_slot_in_story()
    local check = require "check"
    slot_files.open_save_screen()
    key("Enter")
    frames(30)
    check.equal(slot_files.exists(0), true)
    key("Enter") -- the notice
    check.eventually(function() return top() == "Script" end, 200)
end

--- From a new game's first page: reads the story on to the lantern by Enter, then saves into the
--- first slot by the keys alone.
function slot_files.save_first_slot_from_the_start()
    local story = require "story_keys"
    frames(150)
    story.read_to_the_lantern("Enter")
    key("Enter")
    frames(30)
    slot_files.save_first_slot_in_story()
end

--- In a battle, saves into `slot` through F6 and the system menu's first row, and is back in the
--- battle once the notice is taken.
function slot_files.save_battle(slot)
    slot_files.save_by_menu(slot, "Battle")
end

--- From the title, loads `slot` through its Load button and answers the question with Yes, then
--- waits for the battle that it holds.
function slot_files.load_battle_from_title(slot)
    local check = require "check"
    check.eventually(function() return top() == "Title" end)
    frames(120)
    screen.point(640, 482)
    frames(5)
    screen.click(640, 482) -- Load
    frames(20)
    check.equal(top(), "SystemMenu")
    slot_files.choose(slot)
    frames(20)
    key("Y")
    check.eventually(function() return top() == "Battle" end, 600)
end

--- In a battle, loads `slot` through F6 and the system menu's second row and answers the
--- question with Yes; gives back as soon as the battle is on top again, on the loaded floor's
--- first frames.
function slot_files.load_battle_at_once(slot)
    local check = require "check"
    key("F6")
    check.eventually(function() return top() == "SystemMenu" end, 200)
    frames(10)
    key("Down")
    frames(4)
    key("Enter") -- Load
    frames(20)
    slot_files.choose(slot)
    frames(20)
    key("Y")
    check.eventually(function() return top() == "Battle" end, 600)
end

--- In a battle, loads `slot` as `load_battle_at_once` does and gives the loaded floor two seconds
--- to settle.
function slot_files.load_battle(slot)
    slot_files.load_battle_at_once(slot)
    frames(120)
end

--- One swell and fade of the glow of the cell under the cursor lasts a little over 90 frames.
slot_files.GLOW_PULSE = 96

--- Shoots the screen every 4 frames through one swell of the glow, into files named by the
--- pattern `name` (with one %02d); gives their names.
function slot_files.shoot_glow(name)
    local shots = {}
    for n = 1, math.floor(slot_files.GLOW_PULSE / 4) do
        frames(4)
        shots[n] = name:format(n)
        screenshot(shots[n])
    end
    return shots
end

return slot_files
