-- args: camp
-- options: --no-raster
-- The camp fire's menu comes back after a save with its cursor on Save, where the player left it:
-- the next Enter opens the save screen again, not the bag.
local check = require "check"
local slots = require "slot_files"
local yard = require "yard"

local SAVE = 3 -- Rows below the bag.

--- Down `rows` times from the bag, then Enter.
local function choose(rows)
    for _ = 1, rows do
        key("Down")
        frames(5)
    end
    key("Enter")
    check.eventually(function() return top() == "SystemMenu" end, 120)
    frames(20)
end

local function back_to_camp()
    check.eventually(function() return top() == "Camp" end, 120)
    frames(20)
end

yard.wait_for_camp()
choose(SAVE)
key("Enter") -- the first slot is empty: it saves at once, with a notice
frames(30)
check.equal(slots.exists(0), true)
key("Enter")
back_to_camp()
screenshot("camp_after_save.png")
key("Enter")
frames(30)
check.equal(top(), "SystemMenu")
key("Escape")
back_to_camp()
