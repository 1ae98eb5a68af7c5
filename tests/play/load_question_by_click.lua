-- args: dungeon
-- options: --seed 3 --no-raster
-- The load question answers a single click: one click on "Yes" loads, though the question opened
-- with its cursor on "No" and the pointer comes to "Yes" only with the click.
local check = require "check"
local screen = require "screen"
local slot_files = require "slot_files"
local walker = require "walker"

local QUICK_LOAD, QUICK_SAVE = 41000, 41001
local QUICK_SLOT = 0
-- The question's "Yes" row, in the design's pixels.
local YES_X, YES_Y = 640, 390

local function place()
    return game("return BTL_GetPlayerX() .. ',' .. BTL_GetPlayerZ()")
end

check.eventually(function() return top() == "Battle" end, 600)
frames(90)
local saved = place()
command(QUICK_SAVE)
frames(30)
check.equal(slot_files.exists(QUICK_SLOT), true)

-- A step away from where the save was made, so that the load shows.
local stepped = walker.step("Up") or walker.step("Left") or walker.step("Right")
check.equal(stepped ~= nil, true)
check.equal(place() ~= saved, true)

screen.point(20, 20)
frames(5)
command(QUICK_LOAD)
check.eventually(function() return top() == "SystemMenu" end, 60)
frames(30)
screen.click(YES_X, YES_Y)
check.eventually(function() return top() == "Battle" end, 300)
check.eventually(function() return place() == saved end, 300)
