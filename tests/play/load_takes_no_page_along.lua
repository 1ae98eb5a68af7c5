-- args: camp
-- options: --no-raster
-- A save made after a load keeps the loaded game's line and picture, never those of the game that
-- ran before the load: the hollow's save, loaded from the yard and saved again, knows nothing of
-- the yard's question.
local check = require "check"
local slots = require "slot_files"
local yard = require "yard"

local YARD, FLOOR, AGAIN = 2, 3, 4
local SAVE_INTO_SLOT, LOAD_SLOT = 40400, 40200
local HOLLOW = 8
local YARD_LINE = "Lanterns glow"

--- Whether the picture file of `slot`, which keeps the slot's line in UTF-16, holds `words`.
local function picture_holds(slot, words)
    local file = io.open((slots.path(slot):gsub("%.dat$", ".bmp")), "rb")
    if not file then
        return false
    end
    local bytes = file:read("*a")
    file:close()
    return bytes:find((words:gsub(".", "%0\0")), 1, true) ~= nil
end

--- Loads `slot` from the window menu, answering its question.
local function load(slot)
    command(LOAD_SLOT + slot)
    check.eventually(function() return top() == "SystemMenu" end, 60)
    frames(10)
    key("Y")
end

--- From the camp fire, the yard's question.
local function to_the_question()
    yard.wait_for_camp()
    key("Space")
    check.eventually(function() return top() == "Script" end)
    frames(30)
end

-- The yard is saved at its question, and the hollow's first floor from its battle.
to_the_question()
command(SAVE_INTO_SLOT + YARD)
frames(10)
key("Enter")
frames(20)
yard.go_down(HOLLOW)
frames(60)
slots.save_battle(FLOOR)

-- The yard's save is loaded and its question read again; from there the floor's save is loaded,
-- and saved once more.
load(YARD)
to_the_question()
load(FLOOR)
check.eventually(function() return top() == "Battle" end, 600)
frames(60)
slots.save_battle(AGAIN)
check.equal(picture_holds(AGAIN, YARD_LINE), false)
