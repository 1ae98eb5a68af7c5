-- args: dungeon
-- options: --seed 3 --no-raster
-- The youkon that a creature sent home leaves, which the log says is gathered, goes into Granny
-- Orla's jar: the party's youkon grows by as many sparks as the log tells of.
local check = require "check"
local meet_beside = require "meet_beside"
local walker = require "walker"

local PUDDLE = 110
local STRIKES, PUDDLES = 12, 30

--- The sparks that the log has told of so far.
local function sparks_told()
    local count = 0
    for _, line in ipairs(battle_log() or {}) do
        if line:find("A spark of youkon", 1, true) then
            count = count + 1
        end
        local many = line:match("^(%d+) sparks of youkon are gathered")
        if many then
            count = count + tonumber(many)
        end
    end
    return count
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
local jar = game("return BTL_GetYoukon()")
for _ = 1, PUDDLES do
    meet_beside(PUDDLE, 1)
    for _ = 1, STRIKES do
        if not walker.unit(PUDDLE) then
            break
        end
        walker.attack()
        frames(30)
    end
    frames(120)
    if sparks_told() > 0 then
        break
    end
end
print("sparks told: " .. sparks_told())
check.equal(sparks_told() > 0, true)
check.equal(game("return BTL_GetYoukon()") - jar, sparks_told())
