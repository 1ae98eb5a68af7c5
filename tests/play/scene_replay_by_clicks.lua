-- A scene watched again from the title's Scenes by the mouse alone, clicked through to its end:
-- the title it goes back to lights Scenes, the button the scene was chosen from, as it does for
-- the keys.
local check = require "check"
local screen = require "screen"
local title_rows = require "title_rows"

local SCENES_BUTTON = {640, 560}
-- The story's message window, where a click reads on.
local BOX = {640, 600}
-- The hollow's scene in the list.
local HOLLOW_ROW = {600, 475}

-- Every scene marked as seen, a test's set-up, so that the list offers the scene to watch.
check.eventually(function() return top() == "Title" end, 300)
game("SetFullCompFlag(true)")
frames(150)
title_rows.story_and_back()
check.eventually(function() return top() == "Title" end, 300)
title_rows.shoot_none_lit()

screen.point(SCENES_BUTTON[1], SCENES_BUTTON[2])
frames(5)
screen.click(SCENES_BUTTON[1], SCENES_BUTTON[2])
frames(30)
screen.point(HOLLOW_ROW[1], HOLLOW_ROW[2])
frames(10)
screen.click(HOLLOW_ROW[1], HOLLOW_ROW[2])
check.eventually(function() return top() == "Script" end, 60)
check.equal(game("return GetVar('Watching')"), 1)

-- Clicks read the scene on to its end, where it goes back to the title.
check.eventually(function()
    screen.click(BOX[1], BOX[2])
    frames(20)
    return top() == "Title"
end, 60 * 60)
-- The clicks that the reader goes on making while the title comes in choose nothing, and leave the
-- pointer over none of its buttons.
for _ = 1, 3 do
    screen.click(BOX[1], BOX[2])
    frames(10)
end
frames(title_rows.SETTLED)
screenshot("title_after_the_scene.png")
check.equal(title_rows.lit(), "Scenes")
