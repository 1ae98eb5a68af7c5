-- The title's list of scenes opened by a click on Scenes: the pointer rests over a lower row of
-- the list, but Enter takes the row that the list opened on, the first, until the pointer moves.
local check = require "check"
local screen = require "screen"
local title_rows = require "title_rows"

local SCENES_BUTTON = {640, 560}
-- Every scene marked as seen, a test's set-up, so that every row of the list can be chosen; the
-- title shows them once it comes back.
check.eventually(function() return top() == "Title" end, 300)
game("SetFullCompFlag(true)")
frames(150)
title_rows.story_and_back()
check.eventually(function() return top() == "Title" end, 300)
frames(150)
screen.point(SCENES_BUTTON[1], SCENES_BUTTON[2])
frames(5)
screen.click(SCENES_BUTTON[1], SCENES_BUTTON[2])
frames(30)
screenshot("scenes_list.png")
key("Enter")
check.eventually(function() return top() == "Script" end, 60)
check.equal(game("return GetVar('TitleScene')"), 0)
