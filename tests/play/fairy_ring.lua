-- args: dungeon
-- options: --seed 2 --no-raster
-- A fairy ring laid on a cell that the party has just left, hidden as its kind says: stepping back
-- in, Maren is whisked a few cells away.
local check = require "check"
local told = require "told"
local trap_steps = require "trap_steps"
local walker = require "walker"

local FAIRY_RING = 1100
local TRIES = 4

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
local whisked = false
for _ = 1, TRIES do
    local x, z = walker.cell()
    trap_steps.lay_and_step_in(FAIRY_RING)
    frames(20)
    screenshot("fairy_ring.png")
    frames(100)
    local nx, nz = walker.cell()
    print(("stepped into the ring at %d,%d, stands at %d,%d"):format(x, z, nx, nz))
    if nx ~= x or nz ~= z then
        whisked = math.max(math.abs(nx - x), math.abs(nz - z)) <= 4
        break
    end
end
check.equal(whisked, true)
check.equal(told("dizzy with fairy dust.") > 0, true)
screenshot("fairy_ring_whisked.png")
