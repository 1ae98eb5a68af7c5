-- options: --no-raster
-- One whole game, each script a new process on one user folder. From the title a new game reads
-- into the story, takes the lantern at the well, picks the sword, and saves into a slot.
local check = require "check"
local journey = require "journey"

check.eventually(function() return top() == "Title" end)
frames(120)
click(640, 404) -- New Game
check.eventually(function() return top() == "Script" end, 30)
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
