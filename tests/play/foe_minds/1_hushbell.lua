-- args: dungeon
-- options: --seed 3 --no-raster
-- The Hushbell is shy: struck by Maren, it runs from her instead of striking back, so that her
-- blows at the cell where it stood meet nothing, and she is never struck.
local check = require "check"
local beside = require "beside_maren"

local HUSHBELL = 360
local LEVEL = 3
local STRIKES = 8

--- The Hushbell on the floor, and how far it stands from Maren in steps of eight ways; nil when
--- it has left the floor (her friends strike at it too).
local function hushbell()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, unit in ipairs(floor_map().units) do
        if unit.id == HUSHBELL then
            return unit, math.max(math.abs(unit.x - x), math.abs(unit.z - z))
        end
    end
end

beside.meet(HUSHBELL, LEVEL, "Hushbell")
screenshot("hushbell.png")
local lost, ran = 0, false
for turn = 1, STRIKES do
    lost = lost + beside.strike()
    local bell, away = hushbell()
    ran = ran or (bell ~= nil and away > 1)
    if turn == 2 then
        screenshot("hushbell_runs.png")
    end
end
screenshot("hushbell_away.png")
-- A creature that stood its ground would have struck her, and stayed beside her blows.
print(("struck %d HP; the hushbell ran: %s"):format(lost, tostring(ran)))
check.equal(lost, 0)
check.equal(ran, true)
