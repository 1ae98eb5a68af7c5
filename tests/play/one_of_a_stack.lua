-- args: dungeon
-- options: --seed 3 --no-raster
-- Maren drinks one Tonic of the three in her bag, and the log says she drinks a Tonic, not the
-- whole stack; the two left stay in the bag.
local check = require "check"
local ledger = require "ledger"
local walker = require "walker"

local TONIC = 0x06100001

--- The log's lines as they read, without their colours and icons.
local function read()
    local lines = {}
    for _, line in ipairs(battle_log()) do
        lines[#lines + 1] = (line:gsub("%[%x*%]", ""):gsub("{%x%x}", ""))
    end
    return table.concat(lines, "\n")
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(walker.screen_free(), true)
check.equal(game(("_DAT_MakeItem(%d, 3, 0, 0) return DAT_AddItem()"):format(TONIC)), true)
check.equal(walker.use_item({TONIC}), true)
frames(60)
check.equal(read():find("Maren drinks Tonic.", 1, true) ~= nil, true)
check.equal(read():find("Tonic x", 1, true), nil)
check.equal(ledger.count("bag")[TONIC], 2)
