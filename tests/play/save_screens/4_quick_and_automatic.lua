-- args: story
-- options: --no-raster
-- Quick save and quick load from the window menu's commands, its slot items, and the ring of ten
-- automatic slots as the load screen's "Auto" page shows it.
local check = require "check"
local slots = require "slot_files"

local quick_load, quick_save = 41000, 41001

frames(150)
-- A save point keeps the variables as they are then; the quick save writes it.
game("SetVar('Marker', 5)")
game("_save('Before the marker changed', 'story_opening', false)")
command(quick_save) -- never asks, and shows no notice
frames(10)
check.equal(top(), "Script")
check.equal(slots.exists(0), true)

game("SetVar('Marker', 9)")
command(quick_load)
frames(10)
screenshot("quick_load_question.png")
key("Y")
frames(60)
check.equal(top(), "Script")
check.equal(game("return GetVar('Marker')"), 5)

-- The slot items of the window menu: saving into an empty slot asks nothing and tells of it;
-- loading asks first.
command(40400 + 7)
frames(10)
check.equal(slots.exists(7), true)
screenshot("saved_from_the_window.png")
key("Enter") -- the notice
frames(10)
check.equal(top(), "Script")
game("SetVar('Marker', 9)")
command(40200 + 7)
frames(10)
key("Y")
frames(60)
check.equal(game("return GetVar('Marker')"), 5)

-- Eleven automatic saves fill the ring and start it again at its oldest slot.
for ring = 1, 11 do
    game(("_save('Ring %d', 'story_opening', true)"):format(ring))
    frames(2)
end
for slot = 100, 109 do
    check.equal(slots.exists(slot), true)
end
check.equal(slots.exists(110), false)

check.equal(game("return _LoadMenu()"), true)
frames(20)
key("-") -- the automatic page
frames(10)
screenshot("automatic_page.png")
key("Escape")
frames(20)
check.equal(top(), "Script")
