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

return slot_files
