-- args: dungeon
-- options: --seed 3 --no-raster
-- Two of Granny Orla's goods eaten and drunk on the hollow's first floor, through the belongings:
-- the oakheart cake fills Maren and gives her five more maximum HP for the rest of the dungeon, and
-- sunwater lifts the curse from the sticky bangle she wears, so that it can come off again.
local check = require "check"
local ledger = require "ledger"
local walker = require "walker"

local MAREN = 10
local CAKE = 0x06000100
local SUNWATER = 0x06100100
local BANGLE = 0x04000002
local CURSED = 0x020
local VITAL = 5

--- Whether the bangle in the bag is cursed.
local function bangle_cursed()
    for _, entry in ipairs(ledger.entries("bag")) do
        if entry.id == BANGLE then
            return math.floor(entry.flags / CURSED) % 2 == 1
        end
    end
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(CAKE)), true)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(SUNWATER)), true)
-- The bangle goes on, and its curse holds it there.
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(BANGLE)), true)
for position, entry in ipairs(ledger.entries("bag")) do
    if entry.id == BANGLE then
        check.equal(game(("DAT_SelectItem(%d) return DAT_Equip(%d)"):format(position, MAREN)), true)
        check.equal(game(("return DAT_SetSelectItemFlags(DAT_GetSelectItemFlags() + %d)"):format(
            CURSED)), true)
    end
end
game("DAT_UnselectItem()")
check.equal(bangle_cursed(), true)

-- The cake: her hunger is no less than before and her maximum HP is five more.
local _, max_hp, hunger = gauges()
check.equal(walker.use_item({CAKE}), true)
frames(30)
local _, max_hp_fed, hunger_fed = gauges()
screenshot("oakheart_cake.png")
check.equal(max_hp_fed, max_hp + VITAL)
check.equal(hunger_fed >= hunger, true)
print(("cake: max HP %d to %d, hunger %d to %d"):format(max_hp, max_hp_fed, hunger, hunger_fed))

-- Sunwater: the bangle she wears is no longer cursed.
check.equal(walker.use_item({SUNWATER}), true)
frames(30)
screenshot("sunwater.png")
check.equal(bangle_cursed(), false)

-- The bonus lasts: a few turns later it still holds.
for _ = 1, 3 do
    hold("Space")
    frames(2)
    key("Enter")
    release("Space")
    frames(40)
end
check.equal(select(2, gauges()), max_hp + VITAL)
