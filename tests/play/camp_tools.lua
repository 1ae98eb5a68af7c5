-- args: camp
-- options: --no-raster
-- Granny Orla's tools in the yard: the party buys a wooden sword, a whetstone, a keen ribbon and a
-- carrier finch at the stall; the whetstone hones the sword by a level and the ribbon makes it
-- keen, each from its own list over the bag and each used up by it; the finch's list opens too,
-- with nothing to send, for it flies only from down the well. Each list is written as a
-- screenshot to be looked at.
local check = require "check"
local ledger = require "ledger"
local yard = require "yard"

local SWORD, WHETSTONE, RIBBON, FINCH = 0x02000001, 0x06200380, 0x06200382, 0x06200381

--- The bag's entry of `id`, or nil.
local function bag_entry(id)
    return (ledger.first("bag", id))
end

--- The good `pages` pages on at the stall, `rows` rows down from the page's first one (up for
--- fewer than none: the list wraps).
local function buy_at(pages, rows)
    yard.press("Enter")
    yard.press("Right", pages)
    if rows ~= 0 then
        yard.press(rows > 0 and "Down" or "Up", math.abs(rows))
    end
    yard.press("Enter")
    yard.press("Enter")       -- one piece
end

--- From the stall's top menu, opens the belongings, and the commands of the bag's `row`th entry.
local function open_belonging(row)
    yard.press("Down", 2)     -- Belongings, after Buy and Sell
    yard.press("Enter")
    yard.press("Down", row)   -- past the organize row
    yard.press("Enter")
end

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)

yard.go(yard.stall)
yard.press("Enter")           -- Buy
yard.press("Enter")           -- the sword, first of the goods
yard.press("Enter")
yard.press("Escape")
-- The goods stand in the order of their kinds: the second page ends with the looking glass and
-- the whetstone, and the third begins with the ribbon and the finch.
buy_at(1, -1)
yard.press("Escape")
buy_at(2, 0)
yard.press("Escape")
buy_at(2, 1)
yard.press("Escape")
check.equal(#ledger.entries("bag"), 4)
local coins = yard.money()

-- The whetstone: its list offers the sword with the level it would gain.
open_belonging(2)
yard.press("Enter")           -- Use
screenshot("whetstone_list.png")
check.equal(bag_entry(SWORD).level, 0)
yard.press("Enter")           -- the sword
frames(20)
screenshot("whetstone_used.png")
check.equal(bag_entry(SWORD).level, 1)
check.equal(bag_entry(WHETSTONE), nil)
check.equal(yard.money(), coins)

-- The ribbon, on the next row now: the sword becomes keen, the level it gained stays.
local flags = bag_entry(SWORD).flags
yard.press("Enter")
yard.press("Enter")           -- Use
screenshot("ribbon_list.png")
yard.press("Enter")           -- the sword
frames(20)
screenshot("ribbon_used.png")
check.equal(bag_entry(RIBBON), nil)
check.equal(bag_entry(SWORD).level, 1)
check.equal(bag_entry(SWORD).flags ~= flags, true)

-- The finch flies only from down the well: in the yard its use is refused, and it stays.
yard.press("Enter")
yard.press("Enter")           -- Use
frames(20)
screenshot("finch_refused.png")
check.equal(bag_entry(FINCH).stack, 1)
check.equal(yard.money(), coins)
while top() == "Camp" do
    key("Escape")
    frames(6)
end
check.equal(camp_nodes(), 0)
print("the whetstone honed the sword and the ribbon made it keen")
