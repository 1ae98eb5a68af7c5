-- options: --no-raster
-- The whole game by the pad alone, each script a new process on one user folder. From the title
-- the first button starts a new game and reads the story; its start button opens the system menu
-- over it, its direction lights the lantern on the well's rim and moves through the choice, its
-- left shoulder opens the backlog, its right shoulder reads on by itself, and its back button held
-- skips on. By the camp fire the belongings take Tobin's sword from him, give it back, and have
-- him put it on while he leads; then the game is saved from the fire's menu.
local by_pad = require "by_pad"
local check = require "check"
local ledger = require "ledger"
local story = require "story_keys"
local yard = require "yard"

local press, var = yard.press, by_pad.var
local SWORD, MAREN, TOBIN = 0x02000001, 10, 20

check.eventually(function() return top() == "Title" end)
frames(120)
key("Pad1") -- New Game
check.eventually(function() return top() == "Script" end, 60)
story.read_to_the_lantern("Pad1")
-- The start button opens the system menu over the story, as F6 does, and the cancel button
-- closes it again.
key("Pad8")
check.eventually(function() return top() == "SystemMenu" end, 30)
key("Pad2")
check.eventually(function() return top() == "Script" end, 30)
frames(10)
key("PadRight")
frames(10)
key("Pad1")
frames(10)
check.equal(var("Code"), 1)
-- Tobin asks what to bring; the choice follows his line, and the sword is the second.
by_pad.read_until(function() return story_window():find("carry everything") end)
frames(60)
key("Pad1")
frames(60)
key("PadDown")
frames(10)
key("Pad1")
frames(30)
check.equal(var("StoryGear"), 1)
-- The left shoulder button opens the backlog, as the wheel does, and its direction goes back
-- through it: no page turns while it is open, and the cancel button closes it.
local line = story_window()
key("Pad5")
frames(20)
key("PadUp")
frames(10)
for _ = 1, 3 do
    key("Pad1")
    frames(20)
end
check.equal(story_window(), line)
key("Pad2")
frames(20)
by_pad.read_until(function() return story_window() ~= line end, 120)
-- The right shoulder button turns the pages by themselves, as the key A does, until the first
-- button is pressed again.
line = story_window()
key("Pad6")
check.eventually(function() return story_window() ~= line end, 60 * 10)
key("Pad1")
frames(10)
-- The back button held skips the story on, as Ctrl does, to Granny Orla's yard.
hold("Pad7")
check.eventually(function() return top() == "Camp" end, 60 * 60)
release("Pad7")
frames(30)

--- From the camp fire's menu, opens the belongings and the sword's commands, and takes the
--- command `row` (from 1); the belongings stay open.
local function sword_command(row)
    press("PadDown")
    press("Pad1")
    frames(20)
    press("PadDown", row - 1)
    press("Pad1")
    frames(30)
end
local function owner()
    return ledger.first("bag", SWORD).owner
end
local function leader()
    return game("return BTL_GetActivePlayer()")
end

press("Pad1") -- Belongings: Organize, then the sword
frames(20)
sword_command(2) -- Take from Tobin
check.equal(owner(), 0)
press("PadUp")
sword_command(2) -- Give to Tobin
check.equal(owner(), TOBIN)
press("PadUp")
sword_command(2)
check.equal(owner(), 0)
-- The start button hands the lead to the next member, and Tobin puts the sword on.
press("Pad8")
frames(20)
check.equal(leader(), TOBIN)
check.equal(top(), "Camp")
press("PadUp")
sword_command(1)
check.equal(owner(), TOBIN)
press("Pad8")
frames(20)
check.equal(leader(), MAREN)
press("Pad2")
check.equal(camp_nodes(), 1)
by_pad.save_at_fire(by_pad.camp_slot)
