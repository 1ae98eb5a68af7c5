-- args: dungeon
-- options: --seed 3
-- waits: the hollow's first floor gained new finds, charms and creature skills, which shift the seeded flow of this case; it needs its moment found again
-- The Hushbell is shy: struck by Maren, it runs from her instead of striking back, so that her
-- blows at the cell where it stood meet nothing, and she is never struck.
local check = require "check"
local beside = require "beside_maren"

local HUSHBELL = 360
local LEVEL = 3
local STRIKES = 8

beside.meet(HUSHBELL, LEVEL, "Hushbell")
screenshot("hushbell.png")
local enemies = game("return BTL_GetEnemyCount()")
local lost = 0
for turn = 1, STRIKES do
    lost = lost + beside.strike()
    if turn == 2 then
        screenshot("hushbell_runs.png")
    end
end
screenshot("hushbell_away.png")
-- A creature that stood its ground would have struck her, and been sent home by her blows.
check.equal(lost, 0)
check.equal(game("return BTL_GetEnemyCount()"), enemies)
