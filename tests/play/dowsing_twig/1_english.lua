-- args: dungeon
-- options: --seed 3 --no-raster
-- A dowsing twig held out on the hollow's first floor, through the belongings: the log says what
-- it senses, in English; then this run chooses Japanese for the next one.
local check = require "check"
local told = require "told"
local walker = require "walker"

local TWIG = 0x06200102

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TWIG)), true)
check.equal(walker.use_item({TWIG}), true)
frames(60)
screenshot("dowsing_twig.png")
for _, line in ipairs(battle_log()) do
    print("log: " .. line)
end
check.equal(told("You sense creatures and treasure on this floor."), 1)
game("_setregistry('Language', 1041)")
