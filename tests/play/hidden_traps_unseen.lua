-- args: dungeon
-- options: --seed 2 --no-raster
-- A trap that lies hidden shows nothing of itself, neither its figure nor the name under it, until
-- it is found; the traps that lie open are drawn.
local check = require "check"

check.eventually(function() return top() == "Battle" end, 600)
frames(60)

local hidden = 0
for _, trap in ipairs(floor_map().traps) do
    check.equal(trap.shows, not trap.hidden, "trap " .. trap.id .. " at " .. trap.x .. "," .. trap.z)
    hidden = hidden + (trap.hidden and 1 or 0)
end
check.equal(hidden > 0, true)
