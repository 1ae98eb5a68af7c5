-- args: dungeon
-- options: --seed 3 --no-raster
-- A smudge beside Maren on the hollow's first floor: struck, it strikes back, and once its blows
-- have left soot in her eyes, pressing towards it is a stumble that costs her the turn, and it
-- swings at her again; with clean eyes, pressing towards it only turns her, and no turn goes by.
local check = require "check"
local meet_beside = require "meet_beside"
local walker = require "walker"

local SMUDGE, SOOTY = 390, 0x24000153
local WAITS, PRESSES = 40, 3

local function sooty()
    for _, id in ipairs(select(5, gauges()) or {}) do
        if id == SOOTY then
            return true
        end
    end
    return false
end

--- The key of the way from Maren to the smudge beside her.
local function towards_smudge()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local smudge = walker.unit(SMUDGE)
    for index, way in ipairs({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}) do
        if smudge.x == x + way[1] and smudge.z == z + way[2] then
            return walker.keys.ways[index]
        end
    end
end

--- Presses towards the smudge `times` times; answers the hit points that Maren lost meanwhile.
local function press(times)
    local hp = gauges()
    for _ = 1, times do
        local way = towards_smudge()
        hold(way)
        frames(12)
        release(way)
        frames(50)
    end
    return hp - gauges()
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game("BTL_SetPlayerLevel(5) _BTL_ResetStatus(false)")
frames(30)
meet_beside(SMUDGE, 8)

-- It swings only at whoever has struck it: Maren pokes it until its answer leaves soot.
for _ = 1, WAITS do
    if sooty() then
        break
    end
    key(walker.keys.attack)
    frames(50)
    if gauges() < 30 then
        game("_BTL_ResetStatus(false)")
    end
end
check.equal(sooty(), true)
frames(30)
screenshot("sooty.png")
local sooty_loss = press(PRESSES)
print(("sooty, %d presses towards the smudge cost Maren %d HP"):format(PRESSES, sooty_loss))
check.equal(sooty_loss > 0, true)

-- Rested, her eyes are clean: the presses only turn her, and the smudge does not get to swing.
game("_BTL_ResetStatus(false)")
frames(10)
check.equal(sooty(), false)
check.equal(press(PRESSES), 0)
