-- args: dungeon
-- options: --seed 3 --no-raster
-- A tonic drunk at full health gives back nothing, and the log says no heal, whether the bag knew
-- the tonic for what it is or held it as a strange bottle.
local check = require "check"
local told = require "told"
local walker = require "walker"

local TONIC = 0x06100001

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(walker.screen_free(), true)
for _, flags in ipairs({16, 0}) do
    local before = told("gets back")
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, %d) return DAT_AddItem()"):format(TONIC, flags)), true)
    check.equal(walker.use_item({TONIC}), true)
    frames(60)
    for _, line in ipairs(battle_log()) do
        print("log: " .. line)
    end
    check.equal(told("gets back") - before, 0)
end
