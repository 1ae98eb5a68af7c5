-- args: dungeon
-- options: --seed 2
-- A puddle beside Maren swells up a size: a level bigger.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"

local PUDDLE = 110
local LEVEL = 6

tricks.start()
callers.another(PUDDLE, LEVEL)

--- The highest level of the puddles on the floor (the floor's own are smaller).
local function top_level()
    local level = 0
    for _, unit in ipairs(floor_map().units) do
        if unit.id == PUDDLE then
            level = math.max(level, unit.level)
        end
    end
    return level
end

check.equal(top_level(), LEVEL)
tricks.watch(PUDDLE, LEVEL, function() return top_level() > LEVEL end, "the puddle swelled")
screenshot("swell.png")
check.equal(top_level(), LEVEL + 1)
