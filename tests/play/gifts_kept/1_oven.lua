-- args: camp
-- options: --no-raster
-- Granny Orla bakes a honey loaf, a gift of the journey: back at the yard's question the game has
-- saved by itself, and a save made there holds the loaf too.
local check = require "check"
local ledger = require "ledger"
local slots = require "slot_files"
local yard = require "yard"

local HONEY_LOAF = 0x06000002
local SAVE_INTO_SLOT = 40400
local SLOT, AUTOMATIC = 1, 100

yard.wait_for_camp()
yard.leave()
check.equal(slots.exists(AUTOMATIC), false)
yard.go_to_stage(yard.oven)
check.eventually(function() return yard.shown("s_tobin") end, 120)
for _ = 1, 12 do
    if not yard.shown("s_tobin") then
        break
    end
    yard.turn_page()
end
check.eventually(function() return not yard.shown("s_tobin") end, 120)
frames(60)
check.equal(ledger.take().storage[HONEY_LOAF], 1)
check.equal(slots.exists(AUTOMATIC), true)
command(SAVE_INTO_SLOT + SLOT)
frames(10)
check.equal(slots.exists(SLOT), true)
key("Enter")
frames(20)
