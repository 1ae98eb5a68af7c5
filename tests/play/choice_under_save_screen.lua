-- args: story
-- options: --no-raster
-- The well's choice waits under the system menu and its save screen, with skipping on: the Escape
-- that closes the save screen does not also cancel the choice, which the player then makes.
local check = require "check"
local story = require "story_keys"

story.read_to_the_lantern("Enter")
key("Enter")
frames(30)
-- Skipping runs to the choice, and skip mode stays on over it.
hold("Ctrl")
frames(120)
release("Ctrl")
frames(30)
key("Tab")
frames(10)

key("F6")
check.eventually(function() return top() == "SystemMenu" end, 200)
frames(20)
key("Enter") -- Save, the first row
frames(30)
key("Escape") -- the save screen closes
frames(30)
key("Escape") -- the system menu closes
check.eventually(function() return top() == "Script" end, 200)
frames(60)
check.equal(game("return GetVar('Result')") ~= -1, true)

key("Down")
frames(10)
key("Enter")
frames(20)
check.equal(game("return GetVar('StoryGear')"), 1)
