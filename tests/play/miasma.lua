-- args: dungeon
-- options: --seed 11 --no-raster
-- A party that lingers on the hollow's first floor, swinging at the air turn after turn, is
-- warned by the log as a haze creeps in over the field, and again as it thickens; the haze stays
-- over the battle, which goes on taking the keys. Its pictures of the haze need pixels: take them
-- with the options' --no-raster left out.
local check = require "check"
local told = require "told"
local walker = require "walker"

local CREEPS_IN = "A sickly haze creeps in"
local THICKENS = "The haze thickens"
-- The turns after which each level comes, and a margin for the turns that foes hold the screen.
local FIRST_LEVEL, SECOND_LEVEL, MARGIN = 220, 330, 60
-- Frames between the swings: one that comes while the last is played out is not taken.
local SWING_FRAMES = 12

--- The turns played so far, as the game counts them.
local function turns()
    return game("return DAT_GetSigned(32)")
end

--- Swings at the air until the log has `text` or `count` more turns have gone by; answers
--- whether it came.
local function linger_until(text, count)
    local last = turns() + count
    while turns() < last do
        if told(text) > 0 then
            return true
        end
        if top() ~= "Battle" then
            key("Escape")
            frames(10)
        end
        key(walker.keys.attack)
        frames(SWING_FRAMES)
    end
    return told(text) > 0
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(told(CREEPS_IN), 0)
check.equal(linger_until(CREEPS_IN, FIRST_LEVEL + MARGIN), true)
check.equal(turns() >= FIRST_LEVEL, true)
check.equal(told(THICKENS), 0)
frames(60)
screenshot("miasma_first.png")
check.equal(linger_until(THICKENS, SECOND_LEVEL - FIRST_LEVEL + MARGIN), true)
frames(60)
screenshot("miasma_thick.png")
check.equal(top(), "Battle")
check.equal(game("return BTL_IsPlayerAlive()"), true)
