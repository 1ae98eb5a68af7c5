-- args: story
-- On the title's load screen a stray click deletes nothing more. The second click of a quick pair
-- on the delete question's "Yes", which lands on another slot once the first has deleted, asks
-- nothing; a question that opens with its "Yes" under a pointer lying still keeps "No" lit, so
-- Enter deletes nothing; the pointer moved onto "Yes" takes it, and one click deletes.
local check = require "check"
local screen = require "screen"
local slot_files = require "slot_files"
local window = require "window"

local COPY, DELETE = {71, 596}, {71, 651}
-- The question's "Yes" row, which lies on the third slot's cell of the page behind it, and where
-- the question stands.
local YES = {640, 390}
local QUESTION = {483, 276, 316, 168}
-- Below this share the place is the same, give or take the cursor's glow.
local SAME = 0.05

local click = screen.point_and_click

slot_files.save_first_slot_from_the_start()
command(window.return_to_title)
frames(5)
key("Y")
check.eventually(function() return top() == "Title" end, 300)
frames(150)
click({640, 482}) -- Load
check.eventually(function() return top() == "SystemMenu" end, 60)
frames(30)
-- Copies of the first slot into the third and the sixth.
for _, slot in ipairs({2, 5}) do
    click(COPY)
    slot_files.choose(0)
    frames(20)
    slot_files.choose(slot)
    frames(30)
    check.equal(slot_files.exists(slot), true)
end

-- Delete the sixth by two quick clicks on "Yes": the first deletes, the second falls on the third
-- slot's cell and asks nothing.
click(DELETE)
screenshot("page.png")
slot_files.choose(5)
frames(30)
screen.point(YES[1], YES[2])
frames(3)
screen.click(YES[1], YES[2])
frames(8)
screen.click(YES[1], YES[2])
frames(30)
check.equal(slot_files.exists(5), false)
check.equal(screen.differs("page.png", QUESTION) < SAME, true)

-- A click there a moment later asks about the third slot. The question opens under the pointer,
-- which has not moved: Enter answers it with its own lit row, "No".
screen.click(YES[1], YES[2])
frames(30)
check.equal(screen.differs("page.png", QUESTION) > SAME, true)
screenshot("question_under_the_pointer.png")
key("Enter")
frames(30)
check.equal(slot_files.exists(2), true)
-- The pointer moved onto "Yes" takes it, and one click deletes.
slot_files.choose(2)
frames(30)
screen.point(YES[1], YES[2] + 40)
frames(5)
screen.click(YES[1], YES[2])
frames(30)
check.equal(slot_files.exists(2), false)
check.equal(slot_files.exists(0), true)
