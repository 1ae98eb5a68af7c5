-- args: dungeon
-- options: --seed 3 --no-raster
-- The looking glass, used from the belongings when everything in the bag is known already: its
-- list does not open on rows that could none of them be chosen; the menus close over a notice
-- that there is nothing to look at, and the glass is kept.
local battle_menu = require "battle_menu"
local check = require "check"
local ledger = require "ledger"

local GLASS, BUN = 0x06200008, 0x06000001

check.eventually(function() return top() == "Battle" end, 600)
frames(300)
for _, id in ipairs({BUN, GLASS}) do
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
end
local unknown = 0
for _, entry in ipairs(ledger.entries("bag")) do
    if entry.known == false then
        unknown = unknown + 1
    end
end
check.equal(unknown, 0)

--- Presses `name` `times` times, a few frames apart.
local function press(name, times)
    for _ = 1, times or 1 do
        key(name)
        frames(4)
    end
end

-- The belongings, the glass (its second entry), its commands.
key("Escape")
frames(20)
press("Enter")
press("Down", 2)
press("Enter")
frames(10)
press("Enter") -- Use
frames(20)
screenshot("glass_nothing_unknown.png")
-- The menus are closed under the notice, and no list of the glass is open.
check.equal(camp_nodes(), 0)
press("Enter") -- the notice
frames(20)
battle_menu.back_in_battle()
check.equal(ledger.first("bag", GLASS) ~= nil, true)
