-- args: dungeon
-- options: --seed 7 --no-raster
-- A capling beside Maren while she waits (another whenever her friends have sent it home): its
-- spores drift onto whoever stands ahead of it, and one creature of the floor comes running to the
-- smell.
local callers = require "callers"
local check = require "check"

local CAPLING = 130
local LEVEL = 4

callers.meet(CAPLING, LEVEL, 6)
local turn, before = callers.until_more_come(CAPLING, LEVEL, 40)
print(("a creature came running in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("spore_signal.png")
check.equal(#callers.creatures(), before + 1)
