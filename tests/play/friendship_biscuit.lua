-- args: dungeon
-- options: --seed 11 --no-raster
-- Friendship biscuits held out to a weak puddle beside Maren, one a turn through the belongings,
-- until it takes one and goes to live in the barn.
local check = require "check"
local put_beside = require "put_beside"
local walker = require "walker"

local PUDDLE = 110
local BISCUIT = 0x06000101
-- Its kind comes for certain by the fourth offer.
local BISCUITS = 4

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
for _ = 1, BISCUITS do
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(BISCUIT)), true)
end

local valets = game("return BTL_GetValetCount()")
check.equal(put_beside(PUDDLE, 1) ~= 0, true)
frames(10)
-- The look round turns Maren to it.
key("Tab")
frames(10)
local offered = 0
while offered < BISCUITS and game("return BTL_GetValetCount()") == valets do
    check.equal(walker.use_item({BISCUIT}), true)
    offered = offered + 1
    frames(60)
    screenshot(("friendship_biscuit_%d.png"):format(offered))
end
print(("friendship biscuits: the puddle took one after %d offered"):format(offered))
check.equal(game("return BTL_GetValetCount()"), valets + 1)
