-- args: dungeon
-- options: --seed 3
-- The hush charm, held out by keys to a puddle that has been striking Maren: the puddle falls
-- asleep, and strikes her no more for a while; the charm is used up.
local check = require "check"
local skill_blows = require "skill_blows"
local walker = require "walker"

local HUSH_CHARM = 0x06200200

check.equal(game("return DAT_ToName(" .. HUSH_CHARM .. ")"), "Hush Charm")
skill_blows.meet(110, "Puddle", 2)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(HUSH_CHARM)), true)
key("Tab")
frames(10)
check.equal(#skill_blows.blows_taken(4) > 0, true)
check.equal(walker.use_item({HUSH_CHARM}), true)
screenshot("hush_charm.png")
check.equal(#skill_blows.blows_taken(2), 0)
