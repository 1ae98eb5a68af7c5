-- options: --seed 7 --no-raster
-- A new process loads slot 4 from the title: the radar comes back as the large map.
local check = require "check"
local slots = require "slot_files"

local SLOT = 4
local LARGE = 3

slots.load_battle_from_title(SLOT)
frames(90)
check.equal(game("return DAT_GetSigned(5)"), LARGE)
screenshot("radar_loaded.png")
