-- args: dungeon
-- options: --seed 3 --no-raster
-- The first floor of the Mossy Hollow by the pad: the walker steps with the pad's directions and
-- strikes with its first button, and takes the stairs down. Its look round stays on the keyboard's
-- Tab, and the camp's menus and the stairs' question on the keyboard and the mouse.
local check = require "check"
local walker = require "walker"

walker.use_pad()
check.eventually(function() return top() == "Battle" end, 600)
check.equal(walker.floor(), 1)
local outcome = walker.explore_floor(60 * 60 * 20)
check.equal(outcome, "left")
check.equal(walker.floor(), 2)
