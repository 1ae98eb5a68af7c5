-- Straight corridors one cell wide on the floor, for play scripts: local corridor = require "corridor"
local check = require "check"
local walker = require "walker"

local corridor = {}

--- The cells of the floor that lie in a straight corridor one cell wide, with `reach` cells of it
--- on either side, nearest to the leader first. `runs` is the way the corridor runs: "x" (east and
--- west), "z" (north and south), or either when not given.
function corridor.cells(reach, runs)
    local map = floor_map(true)
    local ground = {}
    for _, cell in ipairs(map.open) do
        ground[cell.x .. "," .. cell.z] = true
    end
    local function open(x, z)
        return ground[x .. "," .. z] == true
    end
    local cells = {}
    for _, cell in ipairs(map.open) do
        local along_x, along_z = runs ~= "z", runs ~= "x"
        for d = -reach, reach do
            along_x = along_x and open(cell.x + d, cell.z) and not open(cell.x + d, cell.z - 1)
                and not open(cell.x + d, cell.z + 1)
            along_z = along_z and open(cell.x, cell.z + d) and not open(cell.x - 1, cell.z + d)
                and not open(cell.x + 1, cell.z + d)
        end
        if along_x or along_z then
            cells[#cells + 1] = {x = cell.x, z = cell.z}
        end
    end
    local x, z = walker.cell()
    table.sort(cells, function(a, b)
        local da = math.abs(a.x - x) + math.abs(a.z - z)
        local db = math.abs(b.x - x) + math.abs(b.z - z)
        return da < db or (da == db and (a.x < b.x or (a.x == b.x and a.z < b.z)))
    end)
    return cells
end

--- Walks the leader by the arrow keys to the nearest of `corridor.cells(reach, runs)` and checks
--- that she stands there; answers its x and z.
function corridor.walk_in(reach, runs)
    local goal = corridor.cells(reach, runs)[1]
    check.equal(goal ~= nil, true)
    for _ = 1, 80 do
        local way = walker.way_to(goal.x, goal.z)
        if not way then
            break
        end
        walker.step(walker.keys.ways[way])
    end
    local x, z = walker.cell()
    check.equal(x == goal.x and z == goal.z, true)
    return x, z
end

return corridor
