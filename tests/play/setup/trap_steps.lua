-- Traps laid under the party and stepped on again, for test cases:
-- local trap_steps = require "trap_steps"
local check = require "check"
local walker = require "walker"

local trap_steps = {}

--- The way back from each way, as the walker numbers them.
trap_steps.BACK = {3, 4, 1, 2}

--- Steps off the cell the party stands on, by the first way that lets it; answers the way taken.
function trap_steps.step_off()
    for way = 1, 4 do
        if walker.step(walker.keys.ways[way]) then
            return way
        end
    end
    error("the party cannot leave its cell")
end

--- Lays a trap of `id` where the party stands, hidden as its kind says, then steps off and back
--- onto it. Answers the way off (whose cell is open), the HP before stepping back, and whether
--- the step back showed as one: a trap that holds the party for its message may keep it from it.
function trap_steps.lay_and_step_in(id)
    local x, z = walker.cell()
    local way = trap_steps.step_off()
    local serial = game(("return _BTL_AddAnyUnit(%d, %d, %d, 4, 0, 0, 0, 0)"):format(id, x, z))
    check.equal(serial ~= 0, true)
    local before = gauges()
    local stepped = walker.step(walker.keys.ways[trap_steps.BACK[way]]) ~= nil
    return way, before, stepped
end

return trap_steps
