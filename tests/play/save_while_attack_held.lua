-- args: dungeon
-- options: --seed 3 --no-raster
-- A save asked while the attack key is held, so that every turn is commanded the moment the last
-- one ends, holds the blows struck before it was asked: Maren strikes a sturdy Puddle turn upon
-- turn, the save is asked between blows and written once the blow then played out is over, while
-- she strikes on; the load by F6 brings the Puddle back no sounder than it was when the save was
-- asked, and still standing.
local check = require "check"
local meet_beside = require "meet_beside"
local slots = require "slot_files"
local walker = require "walker"

local PUDDLE, LEVEL = 110, 9
local SLOT = 5
local SAVE_INTO_SLOT, NEVER_ASK = 40400, 0x7F01

--- The hit points of the Puddle at the leader's side, found by its cell, as the floor holds another.
local beside
local function puddle_hp()
    for _, unit in ipairs(floor_map().units) do
        if unit.id == PUDDLE and unit.x .. "," .. unit.z == beside then
            return unit.hp
        end
    end
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
meet_beside(PUDDLE, LEVEL, false)
local x, z = walker.cell()
for _, unit in ipairs(floor_map().units) do
    if unit.id == PUDDLE and math.abs(unit.x - x) <= 1 and math.abs(unit.z - z) <= 1 then
        beside = unit.x .. "," .. unit.z
    end
end
local untouched = puddle_hp()
hold(walker.keys.attack)
check.eventually(function() return puddle_hp() <= untouched - 8 end, 900)
local asked = puddle_hp()
command(SAVE_INTO_SLOT + SLOT, NEVER_ASK)
check.eventually(function() return slots.exists(SLOT) end, 900)
release(walker.keys.attack)
frames(120)
-- The notice, which the held key may have reached first.
for _ = 1, 3 do
    if top() ~= "Battle" then
        key("Enter")
        frames(40)
    end
end
check.equal(top(), "Battle")
print(("untouched %g, asked %g, now %g, leader %g"):format(untouched, asked, puddle_hp() or 0, gauges()))

slots.load_battle(SLOT)
local loaded = puddle_hp()
print(("loaded %g"):format(loaded or 0))
check.equal(loaded ~= nil and loaded > 0 and loaded <= asked, true)
