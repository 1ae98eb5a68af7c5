-- args: dungeon
-- options: --seed 3 --no-raster
-- A dewsnail beside a waiting Maren: its sticky slime, on its blows and on the dabs that never
-- miss, now and then slows her down.
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"

local DEWSNAIL = 220
local LEVEL = 10
local SLOW = 0x24000008
local TURNS = 40
local WATCH_FRAMES = 60

local function slowed()
    for _, id in ipairs(floor_map().conditions) do
        if id == SLOW then
            return true
        end
    end
    return false
end

--- Full health between the blows, so that the case watches what they do and not a fight.
local function refresh()
    game("_BTL_TestStatus(1, 1.0, 12, 0, 0, 0, 100, 1, 1.0)")
end


check.eventually(function() return top() == "Battle" end, 600)
frames(60)
meet_beside(DEWSNAIL, LEVEL)
check.eventually(function()
    refresh()
    turns.wait(WATCH_FRAMES)
    return slowed()
end, TURNS)
screenshot("slime_dab.png")
print("the dewsnail's slime slowed Maren")
