-- What the cases of this folder share: a puffball beside Maren, and a second one beyond it. A
-- click strikes the first once: the blow that would end it sets it off instead, and within a few
-- turns it bursts, stings her and sets off the second, which bursts with nobody beside it. Both
-- are gone from the floor.
local check = require "check"
local click_beside = require "click_beside"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"

local puffball_burst = {}

local PUFFBALL = 1014
local WAYS = {{1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {-1, 0}}
-- Turns to wait for the burst, at most: it is set off at once, so this is a generous bound.
local TURNS = 4

--- The puffball on the cell `x`, `z`, while it stands there.
local function puffball_at(x, z)
    for _, unit in ipairs(floor_map().units) do
        if unit.id == PUFFBALL and unit.x == x and unit.z == z then
            return unit
        end
    end
end

--- Plays it; `words` are the log's words for the blow on the puffball, for its burst and for the
--- harm it does Maren, and `shot` names the screenshot of the burst.
function puffball_burst.play(words, shot)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(90)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local way
    for _, w in ipairs(WAYS) do
        if put_beside(PUFFBALL, 1, false, {w}) ~= 0 then
            way = w
            break
        end
    end
    check.equal(way ~= nil, true)
    local px, pz = x + way[1], z + way[2]
    local beyond = {2 * way[1], 2 * way[2]}
    check.equal(put_beside(PUFFBALL, 1, false, {beyond}) ~= 0, true)
    local bx, bz = x + beyond[1], z + beyond[2]
    frames(30)
    check.equal(puffball_at(px, pz) ~= nil and puffball_at(bx, bz) ~= nil, true)
    local struck, bursts, stung = told(words.struck), told(words.burst), told(words.stung)

    click_beside(way)
    check.eventually(function() return told(words.struck) > struck end, 180)

    local waited = 0
    while told(words.burst) == bursts do
        check.equal(waited < TURNS, true)
        turns.wait(60)
        waited = waited + 1
    end
    frames(20)
    screenshot(shot)
    check.eventually(function() return told(words.stung) > stung end, 300)
    check.eventually(function() return told(words.burst) == bursts + 2 end, 300)
    check.eventually(function()
        return puffball_at(px, pz) == nil and puffball_at(bx, bz) == nil
    end, 300)
    -- Gone for good: a turn later their cells are still empty.
    turns.wait(90)
    check.equal(puffball_at(px, pz) == nil and puffball_at(bx, bz) == nil, true)
end

return puffball_burst
