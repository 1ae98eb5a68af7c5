-- args: dungeon
-- options: --seed 3 --no-raster
-- The Dewsnail, beside Maren on the hollow's first floor while she waits: it strikes her, and now
-- and then rolls at her in its shell, a harder blow (the screenshots show its bubbles).
local check = require "check"
local put_beside = require "put_beside"
local turns = require "turns"

local DEWSNAIL = 220
local LEVEL = 3
local TURNS = 24
-- Frames after each turn is passed, long enough for a blow to be played out.
local WATCH_FRAMES = 40


check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game(("return DAT_ToName(%d)"):format(DEWSNAIL)), "Dewsnail")

local serial = put_beside(DEWSNAIL, LEVEL)
check.equal(serial ~= 0, true)
frames(10)
screenshot("dewsnail.png")

-- The hit points that each blow took.
local blows = {}
local hp = gauges()
for turn = 1, TURNS do
    turns.wait()
    frames(WATCH_FRAMES)
    local now = gauges()
    if not now then
        break
    end
    if now < hp then
        blows[#blows + 1] = hp - now
        screenshot(("blow_%02d.png"):format(#blows))
    end
    hp = now
end

-- The plain blow is the lightest, and the roll hits harder.
check.equal(#blows >= 2, true)
local plain, roll = math.min(unpack(blows)), math.max(unpack(blows))
print(("%d blows, plain %d, roll %d"):format(#blows, plain, roll))
check.equal(roll > plain, true)
