-- args: dungeon
-- options: --seed 2 --no-raster
-- A dewsnail beside Maren draws itself up in its shell, a size bigger: a level bigger.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"

local DEWSNAIL = 220
local LEVEL = 5

tricks.start()
callers.another(DEWSNAIL, LEVEL)

--- The highest level of the dewsnails on the floor.
local function top_level()
    local level = 0
    for _, unit in ipairs(floor_map().units) do
        if unit.id == DEWSNAIL then
            level = math.max(level, unit.level)
        end
    end
    return level
end

check.equal(top_level(), LEVEL)
tricks.watch(DEWSNAIL, LEVEL, function() return top_level() > LEVEL end, "the dewsnail swelled")
screenshot("swell.png")
check.equal(top_level(), LEVEL + 1)
