-- options: --no-raster
-- A new run loads slot 3 from the title's load screen, and the story goes on at its save point.
local check = require "check"
local slots = require "slot_files"
local screen = require "screen"

check.eventually(function() return top() == "Title" end)
frames(120)
screen.point(640, 482)
frames(5)
screen.click(640, 482) -- Load
frames(20)
check.equal(top(), "SystemMenu")
screenshot("load_screen.png")
slots.choose(3)
frames(20)
screenshot("load_question.png")
key("Y")
frames(120)
check.equal(top(), "Script")
check.equal(game("return GetVar('StoryGear')"), 1)
check.equal(game("return _GetSystemFlag(0)"), true)
