-- args: camp
-- options: --no-raster
-- A load gives the saved game, whatever ran before it: of the battle, the garden and the title
-- that ran before, nothing stays on the stack under the loaded game, to be drawn behind it or to
-- answer for it, and the return to the title leaves nothing of the game either.
local check = require "check"
local screen = require "screen"
local slots = require "slot_files"
local yard = require "yard"

local SLOT = 2
local SAVE_INTO_SLOT, RETURN_TO_TITLE = 40400, 41002
local HOLLOW = 8

local function stack()
    return table.concat(processes(), " > ")
end

--- From the yard's question, the lantern garden: one step up from the first place.
local function to_the_garden()
    frames(30)
    yard.turn_line()
    key("Up")
    frames(2)
    key("Enter")
    check.eventually(function() return top() == "EffTest" end, 300)
    frames(30)
end

local function back_to_title()
    command(RETURN_TO_TITLE)
    frames(10)
    key("Y")
    check.eventually(function() return top() == "Title" end, 120)
    check.equal(stack(), "Script > Title")
    frames(120)
end

--- From the title's Load button, loads the yard's save: the camp fire, with the story under it.
local function load_the_yard()
    screen.point(640, 482)
    frames(5)
    screen.click(640, 482)
    frames(20)
    check.equal(top(), "SystemMenu")
    slots.choose(SLOT)
    frames(20)
    key("Y")
    yard.wait_for_camp()
    check.equal(stack(), "Script > Camp")
end

-- The yard is saved at its question.
yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
command(SAVE_INTO_SLOT + SLOT)
frames(10)
check.equal(slots.exists(SLOT), true)
key("Enter")
frames(20)

-- The hollow, then the title: the battle goes with the game it was part of.
yard.go_down(HOLLOW)
frames(60)
back_to_title()
-- Loaded from the title, the yard stands alone: leaving the camp fire shows the yard's question
-- over nothing of the title.
load_the_yard()
key("Space")
check.eventually(function() return top() == "Script" end)
check.equal(stack(), "Script")

-- The garden, then the title, then the yard again.
to_the_garden()
back_to_title()
load_the_yard()
