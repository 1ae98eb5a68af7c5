-- The load screen opened from the title by the keys, its pages turned with Left and Right, and
-- left with Escape: the Load button that opened it is lit again, and the next key moves on from it.
local check = require "check"
local title_rows = require "title_rows"

local lit_rows = title_rows.lit

check.eventually(function() return top() == "Title" end, 300)
title_rows.shoot_none_lit()
key("Down")
frames(10)
check.equal(lit_rows(), "New Game")
key("Down")
frames(10)
for _, pages in ipairs({{}, {"Left"}, {"Left", "Left", "Left"}, {"Right", "Right"}}) do
    check.equal(lit_rows(), "Load")
    key("Enter")
    check.eventually(function() return top() == "SystemMenu" end, 60)
    frames(30)
    for _, way in ipairs(pages) do
        key(way)
        frames(20)
    end
    key("Escape")
    check.eventually(function() return top() == "Title" end, 300)
    frames(30)
    screenshot(("back_after_%d_pages.png"):format(#pages))
    check.equal(lit_rows(), "Load")
    key("Up")
    frames(10)
    check.equal(lit_rows(), "New Game")
    key("Down")
    frames(10)
end
