-- args: dungeon
-- options: --seed 7 --no-raster
-- A burrower beside Maren while she waits digs down out of sight, and comes up again two turns
-- later where it went down.
local callers = require "callers"
local check = require "check"

local BURROWER = 150
local LEVEL = 4

local function away()
    for _, unit in ipairs(callers.creatures()) do
        if unit.x < 0 or unit.z < 0 then
            return true
        end
    end
    return false
end

callers.meet(BURROWER, LEVEL, 6)
local last = callers.creatures()
local function keep_one_beside()
    callers.keep_up()
    if #callers.creatures() < #last then
        callers.another(BURROWER, LEVEL)
    end
    last = callers.creatures()
end
local turn = callers.until_turn(away, 40, false, keep_one_beside)
print(("the burrower dug down in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("dig_down_gone.png")
local back = callers.until_turn(function() return not away() end, 4, false, callers.keep_up)
print(("it came up after %s turns"):format(tostring(back)))
check.equal(back ~= nil and back >= 2, true)
screenshot("dig_down_back.png")
