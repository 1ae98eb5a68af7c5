-- args: dungeon
-- options: --seed 3
-- waits: the Owl calls her brood at one turn in ten now, too seldom for the watch of this case
-- The Cinder Owl as the boss beside Maren, at the level that the story brings her to the nest. She
-- calls an emberpup of her brood to her side, and calls again only once four turns have passed.
local callers = require "callers"
local check = require "check"
local put_beside = require "put_beside"

local CINDER_OWL = 210
local LEVEL = 3
local MAREN_LEVEL = 6
local HELD_BACK_TURNS = 3

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(10)
local serial = put_beside(CINDER_OWL, LEVEL, true)
check.equal(serial ~= 0, true)
frames(10)

local last = callers.creatures()
local function note()
    callers.keep_up()
    last = callers.creatures()
end
local turn = callers.until_turn(function() return #callers.creatures() > #last end, 60, false, note)
print(("the owl called her brood in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
check.equal(#callers.creatures(), #last + 1)
screenshot("call_the_brood.png")
-- Her brood keeper holds the next call back.
check.equal(callers.until_turn(function() return #callers.creatures() > #last end,
    HELD_BACK_TURNS, false, note), nil)
