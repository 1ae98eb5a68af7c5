-- args: dungeon
-- options: --seed 7 --no-raster
-- A bristlehog beside Maren while she waits shakes loose its quills: two or three thorn traps,
-- found as they land round it, that wither four turns later.
local callers = require "callers"
local check = require "check"

local BRISTLEHOG = 380
local LEVEL = 4
local WITHER_TURNS = 5

callers.meet(BRISTLEHOG, LEVEL, 6)
local traps = #floor_map().traps
local last = callers.creatures()
local function keep_one_beside()
    callers.keep_up()
    if #callers.creatures() < #last then
        callers.another(BRISTLEHOG, LEVEL)
    end
    last = callers.creatures()
end
local turn = callers.until_turn(function() return #floor_map().traps > traps end, 40, false,
    keep_one_beside)
print(("quills scattered in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("quill_scatter.png")
local scattered = #floor_map().traps - traps
check.equal(scattered >= 2 and scattered <= 3, true)

-- Maren steps away from them all and waits; the quills wither.
local withered = callers.until_turn(function() return #floor_map().traps <= traps end,
    WITHER_TURNS + 1, false, callers.keep_up)
print(("the quills withered after %s turns"):format(tostring(withered)))
check.equal(withered ~= nil, true)
screenshot("quill_scatter_withered.png")
