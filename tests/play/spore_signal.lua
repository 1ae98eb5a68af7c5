-- args: dungeon
-- options: --seed 7
-- A capling beside Maren while she waits (another whenever her friends have sent it home): its
-- spores drift onto whoever stands ahead of it, and one creature of the floor comes running to the
-- smell.
local callers = require "callers"
local check = require "check"

local CAPLING = 130
local LEVEL = 4

callers.meet(CAPLING, LEVEL, 6)
local last = callers.creatures()
local function keep_one_beside()
    callers.keep_up()
    if #callers.creatures() < #last then
        callers.another(CAPLING, LEVEL)
    end
    last = callers.creatures()
end
local turn = callers.until_turn(function() return #callers.creatures() > #last end, 40, false,
    keep_one_beside)
print(("a creature came running in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("spore_signal.png")
check.equal(#callers.creatures(), #last + 1)
