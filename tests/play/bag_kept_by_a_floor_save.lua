-- args: camp
-- options: --seed 3 --no-raster
-- What the party carries comes back with a save: two things bought at the stall are carried down
-- the hollow, where the party walks until it has picked up a thing of the floor; F6 saves the
-- floor into a slot, and F6 loads the slot again: the bag holds what it held at the save, in the
-- same order.
local check = require "check"
local slots = require "slot_files"
local walker = require "walker"
local yard = require "yard"

local SLOT = 3

--- The bag as one line of text: each entry's id, stack and flags, in order.
local function bag()
    local entries = {}
    for _, entry in ipairs(items("bag")) do
        entries[#entries + 1] = ("%x:%d:%d"):format(entry.id, entry.stack, entry.flags)
    end
    return table.concat(entries, ",")
end

yard.wait_for_camp()
check.equal(bag(), "")
key("Space")
check.eventually(function() return top() == "Script" end)
frames(20)
yard.go(yard.stall)
yard.buy(1)
yard.buy(2)
yard.leave()
local bought = #items("bag")
check.equal(bought, 2)

yard.go_down(yard.hollow)
frames(120)
check.equal(#items("bag"), bought)
walker.thorough = true
walker.enough = function() return #items("bag") > bought end
walker.explore_floor(8000, true)
walker.enough = nil
check.equal(walker.floor(), 1)
check.equal(#items("bag") > bought, true)

slots.save_battle(SLOT)
frames(30)
local saved = bag()
print("saved: " .. saved)
slots.load_battle(SLOT)
print("loaded: " .. bag())
check.equal(bag(), saved)
