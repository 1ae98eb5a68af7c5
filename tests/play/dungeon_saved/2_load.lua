-- options: --seed 7 --no-raster
-- A new process loads slot 3 from the title: the battle comes back as it was saved.
local battle_state = require "battle_state"
local check = require "check"
local slots = require "slot_files"

local SLOT = 3

slots.load_battle_from_title(SLOT)
frames(60)
local loaded = battle_state.line()
print("loaded: " .. loaded)
check.equal(loaded, check.read(battle_state.file))
