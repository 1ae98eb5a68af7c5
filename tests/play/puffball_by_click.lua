-- args: dungeon
-- options: --seed 3 --no-raster
-- A click on a puffball beside the leader strikes it: beside Tobin when he leads, and on every
-- other side of Maren that her glimmoth leaves free. Each struck puffball bursts and is gone, so
-- that its side is free again for the next.
local check = require "check"
local click_beside = require "click_beside"
local put_beside = require "put_beside"
local told = require "told"
local walker = require "walker"

local PUFFBALL = 1014
local WAYS = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}

local function leader()
    return game("return BTL_GetActivePlayer()")
end

local function taken(way)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, unit in ipairs(floor_map().units) do
        if unit.x == x + way[1] and unit.z == z + way[2] then
            return true
        end
    end
    return false
end

--- Puts a puffball on the square `way` from the leader, clicks on it and sees it struck.
local function strike_beside(way)
    check.equal(put_beside(PUFFBALL, 1, false, {way}) ~= 0, true)
    frames(30)
    local before = told("Puffball takes")
    click_beside(way)
    check.eventually(function() return told("Puffball takes") > before end, 180)
    -- The blow sets the puffball off: its burst plays out before the next click is taken.
    check.eventually(walker.screen_free, 10)
end

--- Changes the leader with Z, once the turn that the last blow began has played out: a key
--- pressed while it plays changes nothing.
local function switch_leader()
    local before = leader()
    check.eventually(function()
        key("Z")
        frames(10)
        return leader() ~= before
    end, 60)
    frames(60)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(90)
local maren = leader()

switch_leader()
for _, way in ipairs(WAYS) do
    if not taken(way) then
        strike_beside(way)
        break
    end
end
check.equal(told("Puffball takes"), 1)

switch_leader()
check.equal(leader(), maren)
local struck = 0
for _, way in ipairs(WAYS) do
    if not taken(way) then
        strike_beside(way)
        struck = struck + 1
    end
end
-- The glimmoth's square is the only one left out: the puffball struck beside Tobin has burst.
check.equal(struck, 7)
