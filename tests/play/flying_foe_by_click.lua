-- args: dungeon
-- options: --seed 3 --no-raster
-- A glimmoth flies low over its own square, not over the square behind it: its picture stands on
-- the floor it holds, so a click on the picture is a click on its square, and strikes it as a key
-- would.
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"

local GLIMMOTH = 160
-- The picture's middle, in the window's pixels, with the glimmoth on the square north of Maren
-- in the first room of this seed.
local PICTURE_X, PICTURE_Y = 640, 290

local function foe()
    for _, unit in ipairs(floor_map().units) do
        if unit.id == GLIMMOTH and unit.side == "enemy" then
            return unit
        end
    end
end

local function struck()
    return told("Glimmoth takes") > 0
end

check.eventually(function() return top() == "Battle" end, 600)
frames(90)
check.equal(put_beside(GLIMMOTH, 3, false, {{0, -1}}) ~= 0, true)
frames(120)
check.equal(foe() ~= nil, true)
check.equal(struck(), false)

point(PICTURE_X + 5, PICTURE_Y + 5)
frames(5)
point(PICTURE_X, PICTURE_Y)
frames(5)
click(PICTURE_X, PICTURE_Y)
check.eventually(struck, 120)
