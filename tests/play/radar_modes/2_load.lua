-- options: --seed 7
-- A new process loads slot 4 from the title: the radar comes back as the large map.
local check = require "check"
local slots = require "slot_files"

local SLOT = 4
local LARGE = 3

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
frames(90)
check.equal(game("return DAT_GetSigned(5)"), LARGE)
screenshot("radar_loaded.png")
