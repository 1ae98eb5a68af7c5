-- args: dungeon
-- options: --seed 3 --no-raster
-- The same twig in Japanese: the log names the creatures and the treasure in its own words.
local check = require "check"
local told = require "told"
local walker = require "walker"

local TWIG = 0x06200102

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TWIG)), true)
check.equal(walker.use_item({TWIG}), true)
frames(60)
screenshot("dowsing_twig_ja.png")
for _, line in ipairs(battle_log()) do
    print("log: " .. line)
end
check.equal(told("この階の生き物とおたからの気配を感じた。"), 1)
