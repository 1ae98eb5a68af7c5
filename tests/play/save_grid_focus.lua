-- args: story
-- On the save screen the slot under the grid's cursor glows while the grid takes the keys, and
-- only then: after "No" at the overwrite question the glow stands out clearly from the look the
-- slot has while Tab has given the keys to the menus beside the grid.
local check = require "check"
local screen = require "screen"
local slot_files = require "slot_files"
local story = require "story_keys"

-- A strip of the first cell between its line of text and its date, where only the glow is drawn.
local STRIP = {340, 182, 180, 18}
-- One swell and fade of the glow lasts a little over 90 frames.
local PULSE = 96

local function strip_differs(shot)
    local left, top = screen.at(STRIP[1], STRIP[2])
    local right, bottom = screen.at(STRIP[1] + STRIP[3], STRIP[2] + STRIP[4])
    return differs_from(shot, left, top, right - left, bottom - top)
end

local function open_save_screen()
    key("F6")
    check.eventually(function() return top() == "SystemMenu" end, 200)
    frames(20)
    key("Enter") -- Save, the first row
    frames(30)
end

frames(150)
story.read_to_the_lantern("Enter")
key("Enter")
frames(30)
open_save_screen()
key("Enter")
frames(30)
check.equal(slot_files.exists(0), true)
key("Enter") -- the notice
check.eventually(function() return top() == "Script" end, 200)

-- The first slot asks whether to overwrite it; Enter again is "No". The glow, shot all through
-- one swell.
open_save_screen()
key("Enter")
frames(30)
key("Enter")
local shots = {}
for n = 1, math.floor(PULSE / 4) do
    frames(4)
    shots[n] = ("after_no_%02d.png"):format(n)
    screenshot(shots[n])
end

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
