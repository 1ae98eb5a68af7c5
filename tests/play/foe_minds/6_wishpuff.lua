-- args: dungeon
-- options: --seed 3 --no-raster
-- The Wishpuff is dreamy: met, it first puffs its drowsy fluff at Maren rather than strike her
-- (here the fluff misses her). It drifts slowly, always. Sent home, it leaves a wish: for a while
-- Maren's wounds mend by themselves, faster than they would.
local check = require "check"
local beside = require "beside_maren"
local foe_hp = require "foe_hp"

local WISHPUFF = 400
local LEVEL = 3
local STRIKES = 16
local REST_TURNS = 6
-- Unaided, she mends about 2 hit points in as many turns.
local MENDED_AT_LEAST = 5
local WISHPUFF_TURNS = 6
local REGENERATION = 0x2400001B

beside.meet(WISHPUFF, LEVEL, "Wishpuff")
-- Its first turn: the fluff, not a blow.
check.equal(beside.wait_a_turn(), 0)
screenshot("wishpuff_fluff.png")
-- It drifts slowly: in the turns that Maren waits it strikes at most every other one.
local blows = 0
for _ = 1, WISHPUFF_TURNS do
    if beside.wait_a_turn() > 0 then
        blows = blows + 1
    end
end
print(("%d blows in %d turns"):format(blows, WISHPUFF_TURNS))
check.equal(2 * blows <= WISHPUFF_TURNS, true)
local strikes = 0
while foe_hp(WISHPUFF) and strikes < STRIKES do
    key("Tab")
    frames(4)
    beside.strike()
    strikes = strikes + 1
end
print(("the wishpuff sent home in %d strikes"):format(strikes))
check.equal(foe_hp(WISHPUFF), nil)
screenshot("wishpuff_wish.png")
-- The wish is on her; hurt, it mends her faster than she would mend by herself. So slow a
-- wishpuff may have struck her too seldom to hurt her.
local hp, max_hp, _, _, conditions = gauges()
local wished = false
for _, id in ipairs(conditions) do
    wished = wished or id == REGENERATION
end
check.equal(wished, true)
local gained = 0
for _ = 1, REST_TURNS do
    gained = gained - beside.wait_a_turn()
end
print(("%d hit points mended in %d turns"):format(gained, REST_TURNS))
check.equal(gained >= math.min(MENDED_AT_LEAST, max_hp - hp), true)
