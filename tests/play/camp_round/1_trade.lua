-- args: camp
-- options: --no-raster
-- A new game at Granny Orla's camp fire: the party buys and sells at the stall, polishes a blade,
-- leaves buns in the chest and puts the blade on; after each, the coins, the lists and "Result" are
-- as the prices say, and no menu of the camp is left once the visit is over.
local check = require "check"
local ledger = require "ledger"
local yard = require "yard"

local BLADE_PRICE, BUN_PRICE = 80, 30
local TOBIN = 20
-- What the stall pays: the sale factor of consumables.
local BUN_WORTH = math.floor(BUN_PRICE / 2)

local in_bag = ledger.pieces

--- The bag's entry of `id`, or nil.
local function bag_entry(id)
    return (ledger.first("bag", id))
end

--- The polishing costs of levels 1, 2... as the party's rules give them: from the top cost down,
--- each the next one's times the factor plus the addend, in tens.
local function polish_costs()
    local costs, last = {}, 30
    costs[last] = 4000
    for level = last - 1, 1, -1 do
        costs[level] = math.floor((costs[level + 1] * 0.85 + 15) / 10) * 10
    end
    return costs
end

yard.wait_for_camp()
check.equal(yard.money(), 600)
key("Space")
check.eventually(function() return top() == "Script" end)

-- The stall: a blade, then two buns.
yard.go(yard.stall)
yard.press("Enter")           -- Buy
yard.press("Enter")           -- the blade, first of the goods
yard.press("Enter")           -- one piece
check.equal(yard.money(), 600 - BLADE_PRICE)
local bag = ledger.entries("bag")
check.equal(#bag, 1)
local BLADE = bag[1].id
yard.press("Down", 8)         -- the buns, after the other gear and the stones
yard.press("Enter")
yard.press("Up")              -- two pieces, one up from a single one
yard.press("Enter")
local after_buying = 600 - BLADE_PRICE - 2 * BUN_PRICE
check.equal(yard.money(), after_buying)
bag = ledger.entries("bag")
check.equal(#bag, 2)
local BUN = bag[2].id
check.equal(in_bag(BUN), 2)
screenshot("stall_bought.png")

-- Sell one bun back.
yard.press("Escape")
yard.press("Down")
yard.press("Enter")           -- Sell: organize, the blade, the buns
yard.press("Down", 2)
yard.press("Enter")
screenshot("stall_selling.png")
yard.press("Enter")           -- one piece
check.equal(yard.money(), after_buying + BUN_WORTH)
check.equal(in_bag(BUN), 1)
check.equal(in_bag(BLADE), 1)
yard.press("Escape")
yard.leave()
check.equal(yard.result(), 3) -- bought and sold
check.equal(camp_nodes(), 0)

-- The polishing bench: the blade, by as many levels as the coins pay for, where the cursor starts.
yard.go(yard.bench)
yard.press("Enter")           -- Polish: organize, the blade, the bun
yard.press("Down")
yard.press("Enter")
screenshot("bench_steps.png")
yard.press("Enter")
local blade = bag_entry(BLADE)
check.equal(blade.level > 0, true)
local costs, paid = polish_costs(), 0
for level = 1, blade.level do
    paid = paid + costs[level]
end
local after_polish = after_buying + BUN_WORTH - paid
check.equal(yard.money(), after_polish)
yard.press("Escape")
yard.press("Escape")
yard.leave()
check.equal(yard.result(), 1)
check.equal(camp_nodes(), 0)

-- The chest: the bun goes in. The sample's chest has no room until a shelf is bought.
game("DAT_SetStorageLimit(4)")
yard.go(yard.chest)
yard.press("Enter")           -- Store: organize, the blade, the bun
yard.press("Down", 2)
yard.press("Enter")
screenshot("chest_stored.png")
check.equal(in_bag(BUN), 0)
check.equal(ledger.count("storage")[BUN], 1)
check.equal(yard.money(), after_polish)
yard.press("Escape")
yard.leave()
check.equal(camp_nodes(), 0)

-- The camp fire: the blade goes on.
yard.go(yard.fire)
yard.press("Enter")           -- Belongings: organize, the blade
yard.press("Down")
yard.press("Enter")
screenshot("fire_commands.png")
-- Maren cannot wield a blade: her command is grey and does nothing; Tobin's puts it on him.
yard.press("Enter")
check.equal(bag_entry(BLADE).owner, 0)
screenshot("fire_refused.png")
yard.press("Enter")           -- the refusal's notice
yard.press("Down")
yard.press("Enter")
screenshot("fire_worn.png")
check.equal(bag_entry(BLADE).owner, TOBIN)
yard.press("Escape", 3)
check.eventually(function() return top() == "Script" end)
check.equal(camp_nodes(), 0)
print("the party traded, polished, stored and dressed")
