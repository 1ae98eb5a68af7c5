-- args: dungeon
-- options: --seed 11
-- A party that lingers on the hollow's first floor, swinging at the air turn after turn, is
-- warned by the log as a haze creeps in over the field, and again as it thickens; the haze stays
-- over the battle, which goes on taking the keys.
local check = require "check"
local walker = require "walker"

local CREEPS_IN = "A sickly haze creeps in"
local THICKENS = "The haze thickens"
-- The turns after which each level comes, and a margin for the turns that foes hold the screen.
local FIRST_LEVEL, SECOND_LEVEL, MARGIN = 220, 330, 60
-- Frames between the swings: one that comes while the last is played out is not taken.
local SWING_FRAMES = 12

--- Whether a line of the battle's log so far begins with `text`.
local function logged(text)
    for _, line in ipairs(battle_log()) do
        if line:find(text, 1, true) then
            return true
        end
    end
    return false
end

--- The turns played so far, as the game counts them.
local function turns()
    return game("return DAT_GetSigned(32)")
end

--- Swings at the air until the log has `text` or `count` more turns have gone by; answers
--- whether it came.
local function linger_until(text, count)
    local last = turns() + count
    while turns() < last do
        if logged(text) then
            return true
        end
        if top() ~= "Battle" then
            key("Escape")
            frames(10)
        end
        key(walker.keys.attack)
        frames(SWING_FRAMES)
    end
    return logged(text)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(logged(CREEPS_IN), false)
check.equal(linger_until(CREEPS_IN, FIRST_LEVEL + MARGIN), true)
check.equal(logged(THICKENS), false)
frames(60)
screenshot("miasma_first.png")
check.equal(linger_until(THICKENS, SECOND_LEVEL - FIRST_LEVEL + MARGIN), true)
frames(60)
screenshot("miasma_thick.png")
check.equal(top(), "Battle")
check.equal(game("return BTL_IsPlayerAlive()"), true)
