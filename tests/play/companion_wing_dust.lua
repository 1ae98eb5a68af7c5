-- args: dungeon
-- options: --seed 7 --no-raster
-- The glimmoth lantern brings the party's own glimmoth down to the floor, and a puddle is kept
-- beside it turn after turn. The glimmoth fights it, but never shakes its wing dust at it: the
-- party's gauges stay clear all the while.
local check = require "check"
local mend = require "mend"
local taken = require "taken"
local turns = require "turns"
local walker = require "walker"

local PUDDLE, GLIMMOTH = 110, 160
local GLIMMOTH_LANTERN = 0x06200401
local WATCHES = 40
-- Frames after each turn, long enough for a blow or a skill to be played out.
local WATCH_FRAMES = 40

local function give(id, count)
    check.equal(game(("_DAT_MakeItem(%d, %d, 0, 0) return DAT_AddItem()"):format(id, count)), true)
end

--- A foe beside the unit, diagonals too.
local function foe_beside(friend)
    for _, unit in ipairs(floor_map().units) do
        if (unit.side == "enemy" or unit.side == "boss") and math.abs(unit.x - friend.x) <= 1 and
            math.abs(unit.z - friend.z) <= 1 then
            return unit
        end
    end
end

--- Keeps a puddle beside the glimmoth, on a free cell: answers whether one stands there now.
local function keep_puddle(friend)
    if foe_beside(friend) then
        return true
    end
    for _, way in ipairs({{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) do
        local x, z = friend.x + way[1], friend.z + way[2]
        if not taken(x, z) and
            game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, 2, 0, 0, 0)"):format(PUDDLE, x, z)) ~= 0 then
            frames(10)
            return true
        end
    end
    return false
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
give(GLIMMOTH_LANTERN, 1)
check.equal(walker.use_item({GLIMMOTH_LANTERN}), true)
frames(120)
check.equal(walker.unit(GLIMMOTH, "friend") ~= nil, true)

local watched = 0
for _ = 1, WATCHES do
    local friend = walker.unit(GLIMMOTH, "friend")
    if not friend then
        break
    end
    if keep_puddle(friend) then
        watched = watched + 1
    end
    mend()
    turns.wait(WATCH_FRAMES)
    check.equal(floor_map().clouded_turns, 0)
end
check.equal(watched >= WATCHES / 2, true)
screenshot("companion_wing_dust.png")
