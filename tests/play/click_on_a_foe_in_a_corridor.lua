-- args: dungeon
-- options: --seed 3
-- In a corridor one cell wide, the top of a foe's picture is drawn over the wall behind it. A click
-- there strikes the foe, as a click on what the player sees should, where before it met the wall
-- and did nothing.
local battle_menu = require "battle_menu"
local check = require "check"
local corridor = require "corridor"
local pointer = require "pointer"
local put_beside = require "put_beside"
local told = require "told"
local walker = require "walker"

local PEBBLET = 170
-- Cells of a corridor on either side of the one that Maren stands in.
local REACH = 2
-- The leader stands in the middle of the view; a square is this far across. The pebblet's head
-- is drawn this high, over the wall north of its own square, whose edge lies half a square up.
local LEADER_X, LEADER_Y = 640, 345
local ACROSS = 77
local HEAD_Y = 325
local TRIES = 4

battle_menu.wait_for_battle()
local x, z = corridor.walk_in(REACH, "x")
frames(60)

-- The pebblet stands on whichever side of her is free.
local side = put_beside(PEBBLET, 1, false, {{1, 0}}) ~= 0 and 1 or nil
if not side then
    side = put_beside(PEBBLET, 1, false, {{-1, 0}}) ~= 0 and -1 or nil
end
check.equal(side ~= nil, true)
frames(60)
screenshot("click_on_a_foe_in_a_corridor.png")

local clicks = 0
while told("Pebblet takes") == 0 and clicks < TRIES do
    pointer.click_on_floor(LEADER_X + side * ACROSS, HEAD_Y)
    clicks = clicks + 1
end
print(("%d clicks on the pebblet's head, %d blows told"):format(clicks, told("Pebblet takes")))
check.equal(told("Pebblet takes") > 0, true)
local nx, nz = walker.cell()
check.equal(nx == x and nz == z, true)
