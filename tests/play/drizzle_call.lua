-- args: dungeon
-- options: --seed 7
-- A dewsnail beside Maren while she waits (another whenever her friends have sent it home) calls
-- down a drizzle: two puddles well up two cells from the party at once.
local callers = require "callers"
local check = require "check"

local DEWSNAIL = 220
local LEVEL = 4

callers.meet(DEWSNAIL, LEVEL, 6)
local last = callers.creatures()
local function keep_one_beside()
    callers.keep_up()
    if #callers.creatures() < #last then
        callers.another(DEWSNAIL, LEVEL)
    end
    last = callers.creatures()
end
local turn = callers.until_turn(function() return #callers.creatures() > #last end, 40, false,
    keep_one_beside)
print(("puddles welled up in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("drizzle_call.png")
check.equal(#callers.creatures(), #last + 2)
