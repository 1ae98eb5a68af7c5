-- args: dungeon
-- options: --seed 3 --no-raster
-- The Scurry is quick on its feet: beside a waiting Maren it acts twice in a turn, so that some
-- turns bring her two of its blows, and it darts from cell to cell round her as it fights.
local check = require "check"
local beside = require "beside_maren"

local SCURRY = 370
local LEVEL = 3
local TURNS = 16

beside.meet(SCURRY, LEVEL, "Scurry")
local least, most = math.huge, 0
for turn = 1, TURNS do
    local lost = beside.wait_a_turn()
    screenshot(("scurry_%02d.png"):format(turn))
    if lost > 0 then
        least, most = math.min(least, lost), math.max(most, lost)
    end
end
print(("one blow %d, the most in a turn %d"):format(least, most))
check.equal(most >= 2 * least, true)
