-- args: story
-- The story's picks made by the keyboard alone: the lantern on the rim of the well is taken with
-- Enter, and the choice after it is made with the arrows.
local check = require "check"
local story = require "story_keys"

story.read_to_the_lantern("Enter")
screenshot("lantern_keys.png")
key("Enter")
frames(10)
check.equal(game("return GetVar('Code')"), 1)
check.equal(game("return _haslink('')"), false)
