-- options: --seed 7 --no-raster
-- A new process loads slot 3 from the title: the battle comes back as it was saved.
local battle_state = require "battle_state"
local check = require "check"
local slots = require "slot_files"

local SLOT = 3

check.eventually(function() return top() == "Title" end)
frames(120)
point(640, 482)
frames(5)
click(640, 482) -- Load
frames(20)
check.equal(top(), "SystemMenu")
slots.choose(SLOT)
frames(20)
key("Y")
check.eventually(function() return top() == "Battle" end, 600)
frames(60)
local loaded = battle_state.line()
print("loaded: " .. loaded)
check.equal(loaded, check.read(battle_state.file))
