-- The title's rows by the keys: Down moves the lit row as soon as the title shows after a return
-- from the story, and the row that opened something over the title (the scenes, the load screen,
-- the quit question) is lit again when the player backs out of it.
local check = require "check"
local window = require "window"
local screen = require "screen"
local title_rows = require "title_rows"

local ROWS, SETTLED = title_rows.ROWS, title_rows.SETTLED
local lit_rows = title_rows.lit

local function back_to_title()
    check.eventually(function() return top() == "Title" end, 300)
end

--- New Game, a little of the story, and back by the window's menu.
local function story_and_back()
    title_rows.story_and_back()
    back_to_title()
end

-- The story's opening seen, so that Scenes can be chosen; then the title at rest with the pointer
-- off its buttons: the picture that nothing lit looks like.
back_to_title()
frames(SETTLED)
story_and_back()
title_rows.shoot_none_lit()
key("Down")
frames(30)
check.equal(lit_rows(), "New Game")
story_and_back()

-- Down at once moves the row, while the buttons still come in.
key("Down")
frames(SETTLED)
check.equal(lit_rows(), "Load")
key("Up")
frames(10)
check.equal(lit_rows(), "New Game")

--- Down to `row` from New Game, Enter, then `back` (a key): the row is lit again, and Down
--- moves on from it.
local function backs_out(row, back, over, next_row)
    for _ = 2, row do
        key("Down")
        frames(5)
    end
    check.equal(lit_rows(), ROWS[row])
    key("Enter")
    check.eventually(function() return top() == over end, 60)
    frames(30)
    key(back)
    back_to_title()
    frames(30)
    screenshot(("back_from_%s.png"):format(ROWS[row]:lower():gsub(" ", "_")))
    check.equal(lit_rows(), ROWS[row])
    key("Down")
    frames(10)
    check.equal(lit_rows(), ROWS[next_row])
    for _ = 1, next_row - 1 do
        key("Up")
        frames(5)
    end
    check.equal(lit_rows(), "New Game")
end

-- The scenes open as a list over the title itself; the load screen and the quit question as
-- system menus over it.
backs_out(3, "Escape", "Title", 4)
backs_out(2, "Escape", "SystemMenu", 3)
backs_out(4, "N", "SystemMenu", 4)

-- The return to the title confirmed by the pointer: no key is let go over the new title, and the
-- first key pressed on it counts, as after the staff roll. Down, Down lights Scenes, and Enter
-- opens the list of scenes over the title.
local YES_X, YES_Y = 640, 360
key("Enter")
check.eventually(function() return top() == "Script" end, 60)
frames(150)
command(window.return_to_title)
frames(30)
screen.point(YES_X, YES_Y)
frames(5)
screen.click(YES_X, YES_Y)
back_to_title()
frames(SETTLED)
key("Down")
frames(10)
key("Down")
frames(10)
check.equal(lit_rows(), "Scenes")
key("Enter")
frames(30)
check.equal(top(), "Title")
screenshot("scenes_after_pointer_return.png")
