-- args: story
-- On the save screen the slot under the grid's cursor glows while the grid takes the keys, and
-- only then: after "No" at the overwrite question the glow stands out clearly from the look the
-- slot has while Tab has given the keys to the menus beside the grid.
local check = require "check"
local screen = require "screen"
local slot_files = require "slot_files"

-- A strip of the first cell between its line of text and its date, where only the glow is drawn.
local STRIP = {340, 182, 180, 18}
local PULSE = slot_files.GLOW_PULSE

local function strip_differs(shot)
    return screen.differs(shot, STRIP)
end

local open_save_screen = slot_files.open_save_screen

slot_files.save_first_slot_from_the_start()

-- The first slot asks whether to overwrite it; Enter again is "No". The glow, shot all through
-- one swell.
open_save_screen()
key("Enter")
frames(30)
key("Enter")
local shots = slot_files.shoot_glow("after_no_%02d.png")

-- Tab gives the keys to the operations beside the grid, and again to the mode tabs: the slot
-- keeps no glow then, and at its brightest the glow stood out from that look.
key("Tab")
frames(30)
screenshot("operations.png")
local seen = 0
for _, shot in ipairs(shots) do
    seen = math.max(seen, strip_differs(shot))
end
check.equal(seen > 0.9, true)
key("Tab")
for _ = 1, math.floor(PULSE / 8) do
    frames(8)
    check.equal(strip_differs("operations.png") < 0.05, true)
end

-- Tab once more and the grid has the keys again: Enter asks about the first slot, Escape keeps it.
key("Tab")
frames(10)
key("Enter")
frames(30)
screenshot("asked_again.png")
key("Escape")
frames(30)
key("Escape")
frames(20)
key("Escape")
check.eventually(function() return top() == "Script" end, 200)
