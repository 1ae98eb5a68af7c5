-- args: dungeon
-- options: --seed 2 --no-raster
-- A trap that lies hidden shows nothing of itself, neither its figure nor the name under it, until
-- it is found; the traps that lie open are drawn. The thorn trap of this floor is found by walking
-- onto it, and shows from then on.
local check = require "check"
local walker = require "walker"

local THORN_TRAP = 1031

--- The trap at (x, z) on the floor's map.
local function trap_at(x, z)
    for _, trap in ipairs(floor_map().traps) do
        if trap.x == x and trap.z == z then
            return trap
        end
    end
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)

local hidden
for _, trap in ipairs(floor_map().traps) do
    check.equal(trap.shows, not trap.hidden)
    if trap.hidden and trap.id == THORN_TRAP then
        hidden = trap
    end
end
check.equal(hidden ~= nil, true)

-- Beside it, then onto it.
local x, z = hidden.x, hidden.z
for _ = 1, 12 do
    local way = walker.way_to(x, z)
    if not way then
        break
    end
    walker.step(walker.keys.ways[way])
end
check.equal(table.concat({walker.cell()}, ","), x .. "," .. z)
frames(90)
check.equal(trap_at(x, z).hidden, false)
check.equal(trap_at(x, z).shows, true)
