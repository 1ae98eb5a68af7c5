-- args: dungeon
-- options: --seed 3 --no-raster
-- The hush charm, held out by keys to a puddle that has been striking Maren: the puddle falls
-- asleep, and strikes her no more for a while; the charm is used up.
local check = require "check"
local keep_beside = require "keep_beside"
local skill_blows = require "skill_blows"
local walker = require "walker"

local HUSH_CHARM = 0x06200200
local PUDDLE, LEVEL = 110, 2
local SLEEP = 0x24000004

check.equal(game("return DAT_ToName(" .. HUSH_CHARM .. ")"), "Hush Charm")
skill_blows.meet(PUDDLE, "Puddle", LEVEL)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(HUSH_CHARM)), true)
key("Tab")
frames(10)
check.equal(#skill_blows.blows_taken(4, nil, {PUDDLE, LEVEL}) > 0, true)
-- The charm is held out to a puddle that stands beside her now.
check.equal(keep_beside(PUDDLE, LEVEL) ~= nil, true)
key("Tab")
frames(10)
check.equal(walker.screen_free(), true)
check.equal(walker.use_item({HUSH_CHARM}), true)
screenshot("hush_charm.png")
local asleep = keep_beside(PUDDLE, LEVEL)
check.equal(asleep ~= nil and check.has(asleep.conditions, SLEEP), true)
check.equal(#skill_blows.blows_taken(2), 0)
