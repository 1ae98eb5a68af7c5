-- args: dungeon
-- options: --seed 3
-- In a corridor one cell wide, the top of a foe's picture is drawn over the wall behind it. A click
-- there strikes the foe, as a click on what the player sees should, where before it met the wall
-- and did nothing.
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local walker = require "walker"

local PEBBLET = 170
-- Cells of a corridor on either side of the one that Maren stands in.
local REACH = 2
-- The leader stands in the middle of the view; a square is this far across. The pebblet's head
-- is drawn this high, over the wall north of its own square, whose edge lies half a square up.
local LEADER_X, LEADER_Y = 640, 345
local ACROSS = 77
local HEAD_Y = 325
local TRIES = 4

--- The cells of a straight corridor one cell wide running east and west, nearest first.
local function corridor_cells()
    local ground = {}
    for _, cell in ipairs(floor_map(true).open) do
        ground[cell.x .. "," .. cell.z] = true
    end
    local function open(x, z)
        return ground[x .. "," .. z] == true
    end
    local cells = {}
    for cell_key in pairs(ground) do
        local x, z = cell_key:match("(-?%d+),(-?%d+)")
        x, z = tonumber(x), tonumber(z)
        local along = true
        for d = -REACH, REACH do
            along = along and open(x + d, z) and not open(x + d, z - 1) and not open(x + d, z + 1)
        end
        if along then
            cells[#cells + 1] = {x = x, z = z}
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

--- Clicks at the window's point (x, y), the pointer brought there as a hand would.
local function click_at(x, y)
    walker.screen_free()
    point(x + 4, y + 4)
    frames(5)
    point(x, y)
    frames(5)
    click(x, y)
    frames(60)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(90)
local goal = corridor_cells()[1]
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
frames(60)

-- The pebblet stands on whichever side of her is free.
local side = put_beside(PEBBLET, 1, false, {{1, 0}}) ~= 0 and 1 or nil
if not side then
    side = put_beside(PEBBLET, 1, false, {{-1, 0}}) ~= 0 and -1 or nil
end
check.equal(side ~= nil, true)
frames(60)
screenshot("click_on_a_foe_in_a_corridor.png")

local clicks = 0
while told("Pebblet takes") == 0 and clicks < TRIES do
    click_at(LEADER_X + side * ACROSS, HEAD_Y)
    clicks = clicks + 1
end
print(("%d clicks on the pebblet's head, %d blows told"):format(clicks, told("Pebblet takes")))
check.equal(told("Pebblet takes") > 0, true)
local nx, nz = walker.cell()
check.equal(nx == x and nz == z, true)
