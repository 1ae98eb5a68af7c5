-- args: dungeon
-- options: --seed 7 --no-raster
-- A dewsnail beside Maren while she waits (another whenever her friends have sent it home) calls
-- down a drizzle: two puddles well up two cells from the party at once.
local callers = require "callers"
local check = require "check"

local DEWSNAIL = 220
local LEVEL = 4

callers.meet(DEWSNAIL, LEVEL, 6)
local turn, before = callers.until_more_come(DEWSNAIL, LEVEL, 40)
print(("puddles welled up in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("drizzle_call.png")
check.equal(#callers.creatures(), before + 2)
