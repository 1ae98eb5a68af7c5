-- args: dungeon
-- options: --seed 3 --no-raster
-- Food and drink fill the belly and say by how much: warm milk and a bun eaten from the
-- belongings on the hollow's first floor, while Maren is peckish, each raise her hunger gauge by
-- what they give and tell it in the log, by no more than the belly had room for.
local check = require "check"
local told = require "told"
local walker = require "walker"

local MILK, BUN = 0x06100004, 0x06000001

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
game("_BTL_TestStatus(3, 1.0, 12, 0, 0, 0, 30, 1, 1.0)")
frames(10)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(MILK)), true)
check.equal(game(("_DAT_MakeItem(%d, 3, 0, 0) return DAT_AddItem()"):format(BUN)), true)

local _, _, hunger = gauges()
check.equal(walker.use_item({MILK}), true)
frames(30)
local _, _, after_milk = gauges()
print(("milk: hunger %d to %d"):format(hunger, after_milk))
check.equal(after_milk, hunger + 40)
check.equal(told("Maren's belly fills by 40."), 1)

check.equal(walker.use_item({BUN}), true)
frames(30)
local _, _, after_bun = gauges()
check.equal(after_bun, after_milk + 30)
check.equal(told("Maren's belly fills by 30."), 1)


-- Near full, the milk fills her by what there is room for; full, a bun fills her by nothing.
game("_BTL_TestStatus(3, 1.0, 12, 0, 0, 0, 90, 1, 1.0)")
frames(10)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(MILK)), true)
check.equal(walker.use_item({MILK}), true)
frames(30)
check.equal(told("Maren's belly fills by 10."), 1)
check.equal(select(3, gauges()), 100)
check.equal(walker.use_item({BUN}), true)
frames(30)
check.equal(told("Maren's belly fills by 0."), 1)
screenshot("food_fills.png")
