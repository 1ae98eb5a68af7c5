-- args: dungeon
-- options: --seed 3 --no-raster
-- A save asked from the window menu while the party fights turn upon turn, each command given as
-- soon as the battle takes it, gives back the battle as it stood once the last turn was over:
-- Maren strikes a Dewsnail three times at the first chance, asks for a save as the fourth blow
-- plays out, and a load by F6 brings back every creature where it stood, with its hit points,
-- and Maren with hers.
local check = require "check"
local meet_beside = require "meet_beside"
local slots = require "slot_files"
local walker = require "walker"

local DEWSNAIL, LEVEL = 220, 4
local SLOT = 4
local SAVE_INTO_SLOT, NEVER_ASK = 40400, 0x7F01

--- The floor's creatures by kind, side, cell and hit points, then the leader's cell and gauges.
local function standing()
    local things = {}
    for _, unit in ipairs(floor_map().units) do
        things[#things + 1] = ("%d:%s@%d,%d hp%g"):format(unit.id, unit.side, unit.x, unit.z, unit.hp)
    end
    table.sort(things)
    local x, z = walker.cell()
    local hp, _, tp = gauges()
    things[#things + 1] = ("leader@%d,%d hp%g tp%d"):format(x, z, hp, tp)
    return table.concat(things, " ")
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
meet_beside(DEWSNAIL, LEVEL, false)
local at_start = standing()
for _ = 1, 3 do
    walker.attack()
end
key(walker.keys.attack)
frames(2)
command(SAVE_INTO_SLOT + SLOT, NEVER_ASK)
check.eventually(function() return slots.exists(SLOT) end, 900)
frames(20)
key("Enter") -- the notice
check.eventually(function() return top() == "Battle" end, 200)
frames(30)
local saved = standing()
print("saved: " .. saved)
check.equal(saved ~= at_start, true)

-- The battle goes on, and the save is loaded.
walker.attack()
walker.attack()
slots.load_battle(SLOT)
print("loaded: " .. standing())
check.equal(standing(), saved)
