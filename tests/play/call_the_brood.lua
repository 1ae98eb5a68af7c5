-- args: dungeon
-- options: --seed 3 --no-raster
-- The Cinder Owl as the boss beside Maren, at the level that the story brings her to the nest.
-- Once Maren's friends have hurt her, she calls an emberpup of her brood to her side ("uses Call
-- the Brood" in the battle's log), and calls again only once four turns have passed. Whenever
-- the friends have sent her home, another takes her place.
local callers = require "callers"
local check = require "check"
local keep_beside = require "keep_beside"
local told = require "told"
local walker = require "walker"

local CINDER_OWL, EMBERPUP = 210, 200
local LEVEL = 3
local MAREN_LEVEL = 6
local WATCH_TURNS = 80
local HELD_BACK_TURNS = 3

--- How many calls the battle's log tells of.
local function calls()
    return told("Call the Brood")
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(10)
check.equal(walker.unit(EMBERPUP), nil)

local function keep_her()
    callers.keep_up()
    check.equal(keep_beside(CINDER_OWL, LEVEL, true) ~= nil, true)
end
local turn = callers.until_turn(function() return calls() > 0 end, WATCH_TURNS, false, keep_her)
print(("the owl called her brood in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
check.equal(calls(), 1)
check.equal(walker.unit(EMBERPUP) ~= nil, true)
screenshot("call_the_brood.png")
-- Her brood keeper holds the next call back, while she stands.
check.equal(callers.until_turn(function() return calls() > 1 end, HELD_BACK_TURNS, false,
    callers.keep_up), nil)
check.equal(walker.unit(CINDER_OWL) ~= nil, true)
