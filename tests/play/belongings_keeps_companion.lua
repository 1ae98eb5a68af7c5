-- args: dungeon
-- options: --seed 3 --no-raster
-- Over the first battle Maren uses a bun, a tonic and mint tea from the belongings, and throws a
-- pebble: after each Tobin still walks at her side, his figure on the floor, and the glimmoth
-- too. Each piece is put in the bag alone, so that it is the list's first entry.
local battle_menu = require "battle_menu"
local check = require "check"
local ledger = require "ledger"
local walker = require "walker"

local TOBIN = 20
local BUN, TONIC, MINT_TEA, PEBBLE = 0x06000001, 0x06100001, 0x06100002, 0x05000001
-- The first command of a piece: use, or for a pebble, which is not eaten, throw.
local USE, THROW = 1, 1

local function check_partner()
    local partner = floor_map().partner
    check.equal(partner ~= nil, true)
    check.equal(partner.id, TOBIN)
    check.equal(partner.figure, true)
end

--- Chooses the command `row` (from 1) of the bag's first entry.
local function command_of_first(row)
    battle_menu.to_first_entry_command(row)
    key("Enter")
    frames(90)
    battle_menu.back_in_battle()
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(#items("bag"), 0)
check_partner()
local companions = walker.friends()
check.equal(companions > 0, true)
screenshot("before.png")

for _, use in ipairs({{BUN, USE}, {TONIC, USE}, {MINT_TEA, USE}, {PEBBLE, THROW}}) do
    local id, row = use[1], use[2]
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
    command_of_first(row)
    check.equal(ledger.pieces(id), 0)
    check_partner()
    check.equal(walker.friends(), companions)
    if id == BUN then
        screenshot("after_bun.png")
    end
end

-- Turns later he is still there.
for _ = 1, 3 do
    walker.attack()
end
check_partner()
screenshot("after.png")
