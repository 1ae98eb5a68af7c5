-- args: dungeon
-- options: --seed 7 --no-raster
-- Maren strikes a scurry beside her. Hurt, it squeaks for help, and two creatures of the floor
-- come round it at once; it squeaks so only once a dungeon, however hurt it is afterwards.
local callers = require "callers"
local check = require "check"

local SCURRY = 370
local LEVEL = 4

callers.meet(SCURRY, LEVEL, 3)
local last = callers.creatures()
local function note()
    callers.keep_up()
    last = callers.creatures()
end
local turn = callers.until_turn(function() return #callers.creatures() > #last end, 12, true, note)
print(("the scurry squeaked in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("squeak_for_help.png")
check.equal(#callers.creatures(), #last + 2)

-- Another scurry, struck down as well, squeaks no more in this dungeon.
callers.another(SCURRY, LEVEL)
last = callers.creatures()
check.equal(callers.until_turn(function() return #callers.creatures() > #last end, 12, true, note),
    nil)
