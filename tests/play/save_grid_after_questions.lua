-- args: story
-- The first page of the save and load screens stays drawn after a question over it: after Enter
-- on "No" at the overwrite question, and on the title's load screen after a copy and a delete.
local check = require "check"
local screen = require "screen"
local slot_files = require "slot_files"
local window = require "window"

-- The picture of the first cell, which a drawn page shows and an empty one does not.
local PICTURE = {535, 127, 158, 86}
local COPY, DELETE = {71, 596}, {71, 651}
-- Below this share the picture is the same, give or take the cursor's glow about it.
local SAME = 0.05

--- The share of the first cell's picture that differs from `shot`.
local function picture_differs(shot)
    return screen.differs(shot, PICTURE)
end

local open_save_screen = slot_files.open_save_screen

local click = screen.point_and_click

-- The first slot saved by the keys alone; the screen opened again shows it.
slot_files.save_first_slot_from_the_start()
open_save_screen()
screenshot("save_page.png")

-- Enter on the slot asks whether to overwrite it; Enter again is "No", and the page is still there.
key("Enter")
frames(30)
key("Enter")
frames(30)
screenshot("after_no.png")
check.equal(picture_differs("save_page.png") < SAME, true)
key("Escape")
frames(20)
key("Escape")
check.eventually(function() return top() == "Script" end, 200)

-- On the title's load screen, a copy of the first slot into the third, then its delete.
command(window.return_to_title)
frames(5)
key("Y")
check.eventually(function() return top() == "Title" end, 300)
frames(150)
screen.point(640, 482)
frames(5)
screen.click(640, 482) -- Load
check.eventually(function() return top() == "SystemMenu" end, 60)
frames(30)
screenshot("load_page.png")
click(COPY)
slot_files.choose(0)
frames(20)
slot_files.choose(2)
frames(30)
check.equal(slot_files.exists(2), true)
check.equal(picture_differs("load_page.png") < SAME, true)
click(DELETE)
slot_files.choose(2)
frames(30)
key("Y")
frames(30)
check.equal(slot_files.exists(2), false)
screenshot("after_delete.png")
check.equal(picture_differs("load_page.png") < SAME, true)
