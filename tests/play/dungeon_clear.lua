-- args: dungeon
-- options: --seed 3 --no-raster
-- A bot clears the Mossy Hollow by the keys alone. It cannot see the map: it walks each floor
-- towards the nearest edge of what it has learnt, the cells that it has stood on and the walls that
-- it has bumped into, strikes at the foes beside it (and never at its friends), eats and drinks
-- from the bag when hungry or hurt, and says yes to the stairs when it stands on them; on the
-- lower floors it puts the stairs off until it has been everywhere (or is worn out), springing the
-- hidden traps on its way and stepping on the tricks it has found to see what they do. It fights
-- with all the leader knows: her skills from the menu, the calls and wishes, and the things it
-- finds, put on, read, thrown, held out (wherever they lie in the bag) or put down and seen to
-- where they lie; now and then it looks at the table of the keys. Beaten, it takes the offer to
-- go down again, a few times at most.
-- So it plays in ./break soak and wherever it is run by hand. ./test, which sets BOT_BRISK, plays
-- it shorter and checks the same: on every floor the bot goes the way the radar of a mapped floor
-- shows to the stairs, fighting whatever stands beside it.
local check = require "check"
local repertoire = require "repertoire"
local walker = require "walker"

walker.versatile = true
repertoire.whole_bag = true

local FLOOR_FRAMES = 60 * 60 * 60
local DESCENTS = 5
local BRISK = os.getenv("BOT_BRISK") ~= nil

--- Plays one descent from the first floor; answers whether it reached the bottom.
local function descend()
    check.eventually(function() return top() == "Battle" end, 600)
    check.equal(walker.floor(), 1)
    while walker.floor() ~= 0 do
        local floor = walker.floor()
        -- A floor may open with a scene of its own before the battle takes the keys.
        check.eventually(function() return top() == "Battle" end, 600)
        -- The lower floors, where the tricks lie, are walked to their corners before the stairs.
        walker.thorough = floor > 1
        local outcome = BRISK and walker.walk_floor(FLOOR_FRAMES) or walker.explore_floor(FLOOR_FRAMES)
        print(("floor %d: %s"):format(floor, outcome))
        if outcome ~= "left" then
            check.equal(outcome, "lost")
            return false
        end
        if walker.floor() ~= 0 then
            check.equal(walker.floor(), floor + 1)
            frames(30)
            screenshot(("floor_%d.png"):format(walker.floor()))
        end
    end
    return true
end

local cleared = false
for _ = 1, DESCENTS do
    cleared = descend()
    if cleared then
        break
    end
    -- The scene after a defeat offers to go down again, first.
    check.eventually(function()
        key("Enter")
        return top() == "Battle"
    end, 1200)
end

repertoire.print_tally()
check.equal(cleared, true)
check.equal(game("return GetVar('HollowCleared')"), 1)
check.eventually(function() return top() ~= "Battle" end, 300)
screenshot("cleared.png")
-- The clear is told at the bottom of the hollow, over its own picture.
check.eventually(function()
    local shown, visible = story_window()
    if visible and shown:find("The hollow is cleared", 1, true) then
        return true
    end
    key("Enter")
    return false
end, 600)
frames(120)
screenshot("hollow_cleared.png")
