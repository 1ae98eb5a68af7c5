-- args: dungeon
-- options: --seed 3 --no-raster
-- The battle's log tells what happened in a fight, in words: Maren's blows and the harm they do,
-- the EXP of a creature sent home, a Tonic drunk and the HP it gives back, a thing picked up off
-- the floor, the harm that a poison does at the end of a turn.
local check = require "check"
local keep_beside = require "keep_beside"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local under_condition = require "under_condition"
local walker = require "walker"
local worn = require "worn"

local PUDDLE = 110
local TONIC = 0x06100001
local BLOWS = 20

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(put_beside(PUDDLE, 1, false, {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) ~= 0, true)
frames(10)
key("Tab")
frames(10)
for _ = 1, BLOWS do
    if told("EXP") > 0 then
        break
    end
    walker.attack()
    frames(40)
end
for _, line in ipairs(battle_log()) do
    print("log: " .. line)
end
check.equal(told("damage.") > 0, true)
check.equal(told("gains") > 0 and told("EXP") > 0, true)

check.equal(walker.screen_free(), true)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TONIC)), true)
check.equal(walker.use_item({TONIC}), true)
frames(60)
check.equal(told("drinks"), 1)
-- Untouched by the puddle, she was at full health: the tonic gives nothing back, and says none.
check.equal(gauges(), select(2, gauges()))
check.equal(told("gets back"), 0)

-- A bun laid where Maren stands, and stepped off and back onto: she picks it up, and says so.
local BUN = 0x06000001
local BACK = {3, 4, 1, 2}
local x, z = walker.cell()
local lying = #floor_map().items
game(("_DAT_MakeItem(%d, 1, 0, 0) _BTL_AddSelectItem(%d, %d) DAT_UnselectItem()"):format(BUN, x, z))
check.equal(#floor_map().items, lying + 1)
local way
for w = 1, 4 do
    if walker.step(walker.keys.ways[w]) then
        way = w
        break
    end
end
check.equal(way ~= nil, true)
check.equal(walker.step(walker.keys.ways[BACK[way]]) ~= nil, true)
frames(60)
check.equal(told("You pick up"), 1)

-- Nipped by flitters until their poison takes, Maren is told at the end of each turn what the
-- poison takes from her.
local FLITTER, FLITTER_LEVEL = 140, 3
local POISON = 0x24000001
local NIP_TURNS = 30
local function poisoned()
    return under_condition(floor_map().conditions, POISON)
end
worn.rest(8)
for _ = 1, NIP_TURNS do
    if poisoned() then
        break
    end
    keep_beside(FLITTER, FLITTER_LEVEL)
    turns.wait(40)
end
check.equal(poisoned(), true)
turns.wait(40)
check.equal(told("The poison hurts Maren") > 0, true)

-- Hurt by the poison, a tonic gives back what she lost, and never more than that.
local hp, max_hp = gauges()
check.equal(hp < max_hp, true)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TONIC)), true)
check.equal(walker.screen_free(), true)
check.equal(walker.use_item({TONIC}), true)
frames(60)
local back
for _, line in ipairs(battle_log()) do
    back = line:gsub("%[%x*%]", ""):match("Maren gets back (%d+) HP") or back
end
check.equal(back ~= nil and tonumber(back) <= max_hp - hp, true)
