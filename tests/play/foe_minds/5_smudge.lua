-- args: dungeon
-- options: --seed 3 --no-raster
-- The Smudge cannot see. Beside a waiting Maren it blunders about and does not find her; a second
-- one, struck by her, turns on her and swings back.
local check = require "check"
local beside = require "beside_maren"
local put_beside = require "put_beside"

local SMUDGE = 390
local LEVEL = 3
local WAITS = 6
local STRIKES = 3

beside.meet(SMUDGE, LEVEL, "Smudge")
local lost = 0
for _ = 1, WAITS do
    lost = lost + beside.wait_a_turn()
end
screenshot("smudge_blunders.png")
check.equal(lost, 0)

check.equal(put_beside(SMUDGE, LEVEL) ~= 0, true)
frames(10)
key("Tab")
frames(10)
for _ = 1, STRIKES do
    lost = lost + beside.strike()
end
screenshot("smudge_struck.png")
check.equal(lost > 0, true)
