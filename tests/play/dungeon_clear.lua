-- args: dungeon
-- options: --seed 3 --no-raster
-- A bot clears the Mossy Hollow by the keys alone. It cannot see the map: it walks each floor by
-- a depth-first search over the cells that it has stood on, learning the walls by bumping into
-- them, attacks whatever stands in its way, and says yes to the stairs when it stands on them.
local check = require "check"
local walker = require "walker"

local FLOOR_FRAMES = 60 * 60 * 20

check.eventually(function() return top() == "Battle" end, 600)
check.equal(walker.floor(), 1)
frames(60)
screenshot("first_floor.png")

local floors_seen = {}
while walker.floor() ~= 0 do
    local floor = walker.floor()
    check.equal(top(), "Battle")
    floors_seen[#floors_seen + 1] = floor
    local outcome = walker.explore_floor(FLOOR_FRAMES)
    if outcome == "lost" then
        error(("the party was beaten on floor %d"):format(floor))
    end
    check.equal(outcome, "left")
    if walker.floor() ~= 0 then
        check.equal(walker.floor(), floor + 1)
        frames(30)
        screenshot(("floor_%d.png"):format(walker.floor()))
    end
end

check.equal(#floors_seen, 3)
check.equal(game("return GetVar('HollowCleared')"), 1)
check.eventually(function() return top() == "Script" end, 300)
screenshot("cleared.png")
