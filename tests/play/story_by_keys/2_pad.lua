-- args: story
-- The same picks by the pad alone: its direction lights the lantern, its first button takes it.
local check = require "check"
local story = require "story_keys"

story.read_to_the_lantern("Pad1")
key("PadRight")
frames(10)
screenshot("lantern_pad.png")
check.equal(game("return _haslink('')"), true)
key("Pad1")
frames(10)
check.equal(game("return GetVar('Code')"), 1)
check.equal(game("return _haslink('')"), false)
