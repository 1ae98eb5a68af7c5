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

local function count()
    return game("return BTL_GetEnemyCount()")
end

check.eventually(function() return top() == "Battle" end, 600)
-- Most come as the floor's own first enemies do, from its table of creatures and kept away from
-- the party, so that they find Maren a few at a time and not all at her first step. Where the floor
-- has no more room for those, the rest stand anywhere in its rooms.
game(("_BTL_AddInitialEnemy(0, %d)"):format(CROWD - count()))
local tries = 0
while count() < CROWD and tries < 4 * CROWD do
    tries = tries + 1
    game(("_BTL_AddAnyUnit(%d, QuietNaN, QuietNaN, -1, 1, 0, 0, 0)"):format(KINDS[tries % #KINDS + 1]))
end
check.equal(game("return BTL_GetEnemyCount()") >= CROWD, true)
frames(60)
screenshot("crowd.png")

-- Maren stays on the floor with them: the stairs are passed by. The frame times are those of
-- the walk among the crowd, without the way to it.
start_measuring()
local outcome = walker.explore_floor(WALK_FRAMES, true)
print(("crowd walk: %s, %d enemies left"):format(outcome, game("return BTL_GetEnemyCount()")))
check.equal(game("return BTL_IsPlayerAlive()"), true)
