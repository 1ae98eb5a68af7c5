-- args: dungeon
-- options: --seed 3 --no-raster
-- The Bristlehog jabs back: when Maren steps up beside it, it now and then strikes first with its
-- Quill Jab, half as hard again as its plain blow. She steps back and up again, and again; her
-- friends strike at it too, so when they have sent it home another takes its place, and she is
-- rested whenever she runs low.
local check = require "check"
local beside = require "beside_maren"
local callers = require "callers"
local keep_beside = require "keep_beside"
local walker = require "walker"

local BRISTLEHOG = 380
local LEVEL = 3
local ROUNDS = 16
-- The way back from each of the walker's ways (up, right, down, left).
local BACK = {3, 4, 1, 2}

--- The way that leads straight from the bristlehog.
local function way_from(hog)
    local x, z = walker.cell()
    return x < hog.x and 4 or x > hog.x and 2 or z < hog.z and 1 or 3
end

--- Passes a turn by a step `way`, and answers the HP that Maren lost in it (nil when she did not
--- move, for the way was taken).
local function step_losing(way)
    local hp = gauges()
    if not walker.step(walker.keys.ways[way]) then
        return nil
    end
    frames(beside.WATCH_FRAMES)
    return hp - (gauges() or 0)
end

beside.meet(BRISTLEHOG, LEVEL, "Bristlehog")
local blows = {}
local function note(lost)
    if lost and lost > 0 then
        blows[#blows + 1] = lost
        screenshot(("bristlehog_%02d.png"):format(#blows))
    end
end
for _ = 1, ROUNDS do
    callers.keep_up()
    local hog = keep_beside(BRISTLEHOG, LEVEL)
    check.equal(hog ~= nil, true)
    local way = way_from(hog)
    local lost = step_losing(way)
    if lost then
        note(lost)
        -- Back up beside it, where it stood.
        note(step_losing(BACK[way]))
    else
        note(beside.wait_a_turn())
    end
end
check.equal(#blows >= 3, true)
local plain, jab = math.min(unpack(blows)), math.max(unpack(blows))
print(("%d blows, plain %d, jab %d"):format(#blows, plain, jab))
check.equal(jab > plain, true)
