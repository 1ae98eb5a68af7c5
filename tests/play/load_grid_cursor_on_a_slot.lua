-- The load screen opened from the title by the keys, and Left from the first page's first slot:
-- the page before is the suspend page, whose one slot takes the cursor and glows, rather than the
-- blank cell beside it where the cursor stood on the page it came from.
local check = require "check"
local screen = require "screen"
local slot_files = require "slot_files"

-- A strip of a cell between its line of text and its date, where only the glow is drawn: the
-- slot's cell on the left, the blank one beside it on the right.
local SLOT_STRIP = {340, 182, 180, 18}
local BLANK_STRIP = {790, 182, 180, 18}

local differs = screen.differs

check.eventually(function() return top() == "Title" end, 300)
screen.point(20, 20)
frames(150)
key("Down")
frames(10)
key("Down")
frames(10)
key("Enter")
check.eventually(function() return top() == "SystemMenu" end, 60)
frames(30)
key("Left")
local shots = slot_files.shoot_glow("suspend_page_%02d.png")

-- Tab gives the keys to the operations beside the grid: no cell glows then.
key("Tab")
frames(30)
local slot_seen, blank_seen = 0, 0
for _, shot in ipairs(shots) do
    slot_seen = math.max(slot_seen, differs(shot, SLOT_STRIP))
    blank_seen = math.max(blank_seen, differs(shot, BLANK_STRIP))
end
print(("glow on the slot %.2f, on the blank cell %.2f"):format(slot_seen, blank_seen))
check.equal(slot_seen > 0.9, true)
check.equal(blank_seen < 0.05, true)
