-- args: dungeon
-- options: --seed 3
-- The Bristlehog jabs back: when Maren stands beside it, it now and then strikes first with its
-- Quill Jab, half as hard again as its plain blow.
local check = require "check"
local beside = require "beside_maren"

local BRISTLEHOG = 380
local LEVEL = 3
local TURNS = 12

beside.meet(BRISTLEHOG, LEVEL, "Bristlehog")
local blows = {}
for _ = 1, TURNS do
    local lost = beside.wait_a_turn()
    if lost > 0 then
        blows[#blows + 1] = lost
        screenshot(("bristlehog_%02d.png"):format(#blows))
    end
    if gauges() < 10 then
        break
    end
end
check.equal(#blows >= 3, true)
local plain, jab = math.min(unpack(blows)), math.max(unpack(blows))
print(("%d blows, plain %d, jab %d"):format(#blows, plain, jab))
check.equal(jab > plain, true)
