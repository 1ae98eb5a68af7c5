-- args: camp
-- options: --no-raster
-- Screens over screens take input one at a time, the newest: on the save screen opened from F6 the
-- keys move its slots and not the system menu under it, a click on a row of the system menu that
-- the load screen covers is the load screen's, and each Escape closes one screen.
local check = require "check"
local slots = require "slot_files"
local yard = require "yard"
local screen = require "screen"

yard.wait_for_camp()
key("F6")
frames(10)
check.equal(top(), "SystemMenu")
key("Enter") -- Save, the first row
frames(20)
screenshot("save_screen.png")
-- Two rows down is slot 3 on the save screen, and the screen mode on the system menu.
key("Down")
frames(3)
key("Down")
frames(3)
key("Enter") -- an empty slot saves at once, and the menus close with the notice
frames(30)
check.equal(slots.exists(2), true)
check.equal(slots.exists(0), false)
key("Enter")
check.eventually(function() return top() == "Camp" end, 60)

-- The load screen covers the system menu's "Back"; the pointer there is the load screen's.
key("F6")
frames(10)
key("Down")
frames(3)
key("Enter") -- Load
frames(20)
screen.point(640, 450)
frames(5)
screenshot("load_screen_pointer.png")
screen.click(640, 450) -- slot 4, which holds nothing to load
frames(20)
check.equal(top(), "SystemMenu")
key("Escape") -- the load screen
frames(20)
check.equal(top(), "SystemMenu")
key("Escape") -- the system menu
check.eventually(function() return top() == "Camp" end, 60)
