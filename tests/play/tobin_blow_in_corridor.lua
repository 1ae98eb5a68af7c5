-- args: dungeon
-- options: --seed 3
-- Tobin's own blow in a corridor one cell wide: Maren strikes a puddle ahead of her, Tobin steps
-- out and strikes it too, and steps back to his place beside her, drawn whole with his gauge, and
-- not into her cell, where her body hides him. Once the puddle has left the floor his place shows
-- what it showed before the puddle came. The frames of the blow are shot ("tobin_blow_*.png").
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local walker = require "walker"

local PUDDLE = 110
-- Cells of a corridor on either side of the one that Maren stands in.
local REACH = 2
local WAYS = {[0] = {0, -1}, [2] = {1, 0}, [4] = {0, 1}, [6] = {-1, 0}}
local BLOWS = 4
local SHOT_EVERY, SHOTS = 6, 15
-- Frames for the numbers, the log's lines and the puddle's leaving to have gone by.
local SETTLE_FRAMES = 300
-- Where Tobin stands beside Maren as she faces the corridor's east, in the window's pixels: his legs
-- and his gauge. Under a tenth of it changes as he idles; gone from it, a quarter or more.
local PLACE_X, PLACE_Y, PLACE_WIDTH, PLACE_HEIGHT = 570, 360, 60, 60
local IDLE_SHARE = 0.1

--- The cells of a straight corridor one cell wide, nearest to Maren first.
local function corridor_cells()
    local ground = {}
    local map = floor_map(true)
    for _, cell in ipairs(map.open) do
        ground[cell.x .. "," .. cell.z] = true
    end
    local function open(x, z)
        return ground[x .. "," .. z] == true
    end
    local cells = {}
    for _, cell in ipairs(map.open) do
        local along_z, along_x = true, true
        for d = -REACH, REACH do
            along_z = along_z and open(cell.x, cell.z + d) and not open(cell.x - 1, cell.z + d)
                and not open(cell.x + 1, cell.z + d)
            along_x = along_x and open(cell.x + d, cell.z) and not open(cell.x + d, cell.z - 1)
                and not open(cell.x + d, cell.z + 1)
        end
        if along_z or along_x then
            cells[#cells + 1] = cell
        end
    end
    local x, z = walker.cell()
    table.sort(cells, function(a, b)
        return math.abs(a.x - x) + math.abs(a.z - z) < math.abs(b.x - x) + math.abs(b.z - z)
    end)
    return cells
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
frames(120)
screenshot("tobin_blow_before.png")

-- She came in along the corridor: the cell ahead of her is in it.
local ahead = WAYS[game("return BTL_GetPlayerDir()")]
check.equal(put_beside(PUDDLE, 3, false, {ahead}) ~= 0, true)
frames(60)
local blows = 0
for _ = 1, BLOWS do
    key("Enter")
    for shot = 1, SHOTS do
        frames(SHOT_EVERY)
        screenshot(("tobin_blow_%02d.png"):format(shot))
    end
    blows = told("Puddle takes")
    if blows >= 2 then
        break
    end
end
-- Her blow and his.
check.equal(blows >= 2, true)
check.eventually(function() return told("Puddle leaves the floor") > 0 end, 600)
frames(SETTLE_FRAMES)
screenshot("tobin_blow_after.png")
local changed = differs_from("tobin_blow_before.png", PLACE_X, PLACE_Y, PLACE_WIDTH, PLACE_HEIGHT)
print(("after the blow, %.3f of Tobin's place differs"):format(changed))
check.equal(changed < IDLE_SHARE, true)
