-- args: dungeon
-- options: --seed 3 --no-raster
-- The first floor of the Mossy Hollow by the pad: the walker steps with the pad's directions,
-- strikes with its first button, looks round with its fourth, opens the battle's menu with its
-- third, and takes the stairs down, answering their question with a direction and the first button.
local check = require "check"
local walker = require "walker"

walker.use_pad()
check.eventually(function() return top() == "Battle" end, 600)
check.equal(walker.floor(), 1)
local outcome = walker.explore_floor(60 * 60 * 20)
check.equal(outcome, "left")
check.equal(walker.floor(), 2)
