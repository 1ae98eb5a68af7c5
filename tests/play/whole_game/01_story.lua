-- options: --no-raster
-- One whole game, each script a new process on one user folder. From the title a new game reads
-- into the story, takes the lantern at the well, picks the sword, and saves into a slot.
local check = require "check"
local journey = require "journey"

check.eventually(function() return top() == "Title" end)
frames(120)
click(640, 404) -- New Game
check.eventually(function() return top() == "Script" end, 30)
-- The first pages read themselves (A) until Granny Orla has spoken; a click ends the reading.
frames(120)
key("A")
frames(60 * 20)
click(640, 660)
frames(10)
-- The backlog (F5) lists the pages read; a click on the newest plays Granny Orla's voice again,
-- the wheel turns back through it, and Escape closes it.
key("F5")
frames(10)
click(640, 600)
frames(30)
wheel(1)
frames(5)
key("Escape")
frames(10)
-- Tab skips what has been read, and stops where the story is new.
key("Tab")
frames(30)
journey.read_until(function() return game("return _haslink('')") end, 60 * 90)
click(640, 420) -- the lantern
frames(10)
-- Skipping stops at the choice.
hold("Ctrl")
frames(90)
release("Ctrl")
frames(20)
key("Down")
key("Enter")
frames(30)
check.equal(journey.var("StoryGear"), 1)
journey.save_now(journey.story_slot)
check.equal(top(), "Script")
