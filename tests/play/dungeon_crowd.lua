-- args: dungeon
-- options: --seed 5 --no-raster
-- Thirty creatures on the Mossy Hollow's first floor: the crowd that the battle's frame time is
-- measured with (playtest --stats). Maren walks among them, and the battle goes on: each turn,
-- every one of them moves or strikes, and control comes back to the player.
local check = require "check"
local walker = require "walker"

local CROWD = 30
-- Puddles, mosslings, caplings and flitters, by the ids of the sample.
local KINDS = {110, 120, 130, 140}
local WALK_FRAMES = 60 * 60

check.eventually(function() return top() == "Battle" end, 600)
local tries = 0
while game("return BTL_GetEnemyCount()") < CROWD and tries < 4 * CROWD do
    tries = tries + 1
    local kind = KINDS[tries % #KINDS + 1]
    game(("_BTL_AddAnyUnit(%d, QuietNaN, QuietNaN, -1, 1, 0, 0, 0)"):format(kind))
end
check.equal(game("return BTL_GetEnemyCount()") >= CROWD, true)
frames(60)
screenshot("crowd.png")

-- The frame times are those of the walk among the crowd, without the way to it.
start_measuring()
local outcome = walker.explore_floor(WALK_FRAMES)
print(("crowd walk: %s, %d enemies left"):format(outcome, game("return BTL_GetEnemyCount()")))
check.equal(game("return BTL_IsPlayerAlive()"), true)
