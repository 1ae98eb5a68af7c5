-- args: dungeon
-- options: --seed 3 --no-raster
-- Two of Granny Orla's goods used on the hollow's first floor, through the belongings: the glowworm
-- jar shows the whole floor on the map at once, and beeswax rubbed into the cloak that Maren wears
-- makes it one better, for good.
local check = require "check"
local ledger = require "ledger"
local walker = require "walker"

local MAREN = 10
local JAR = 0x06200100
local BEESWAX = 0x06200101
local CLOAK = 0x03000001

local function give(id)
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
end

--- The refine level of the cloak in the bag, and who wears it.
local function cloak()
    for _, entry in ipairs(ledger.entries("bag")) do
        if entry.id == CLOAK then
            return entry.level, entry.owner
        end
    end
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
give(JAR)
give(BEESWAX)
give(CLOAK)
for position, entry in ipairs(ledger.entries("bag")) do
    if entry.id == CLOAK then
        check.equal(game(("DAT_SelectItem(%d) return DAT_Equip(%d)"):format(position, MAREN)), true)
    end
end
game("DAT_UnselectItem()")
local level, owner = cloak()
check.equal(owner ~= 0, true)

-- The map before and after the jar.
screenshot("glowworm_before.png")
check.equal(walker.use_item({JAR}), true)
frames(60)
screenshot("glowworm_jar.png")
check.equal(ledger.count("bag")[JAR], nil)

-- The wax: the cloak is refined by one.
check.equal(walker.use_item({BEESWAX}), true)
frames(30)
screenshot("beeswax.png")
local waxed = cloak()
print(("beeswax: the cloak from +%d to +%d"):format(level, waxed))
check.equal(waxed, level + 1)
