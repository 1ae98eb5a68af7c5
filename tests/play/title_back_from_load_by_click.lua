-- The load screen opened from the title by a click, and left with a right click where no button
-- of the title stands: the Load button that opened it is lit again, as after Escape, and the next
-- key moves on from it.
local check = require "check"
local screen = require "screen"
local title_rows = require "title_rows"

local lit_rows = title_rows.lit
local LOAD = {640, 482}
-- Below the buttons and beside the lamp: over nothing of the title.
local BESIDE = {1100, 690}

check.eventually(function() return top() == "Title" end, 300)
title_rows.shoot_none_lit()
for _ = 1, 2 do
    screen.point(LOAD[1], LOAD[2])
    frames(10)
    screen.click(LOAD[1], LOAD[2])
    check.eventually(function() return top() == "SystemMenu" end, 60)
    frames(30)
    screen.point(BESIDE[1], BESIDE[2])
    frames(10)
    screen.click(BESIDE[1], BESIDE[2], "right")
    check.eventually(function() return top() == "Title" end, 300)
    frames(30)
    screenshot("back_by_right_click.png")
    check.equal(lit_rows(), "Load")
end
key("Up")
frames(10)
check.equal(lit_rows(), "New Game")
