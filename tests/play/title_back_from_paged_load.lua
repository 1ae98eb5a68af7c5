-- The load screen opened from the title by the keys, its pages turned with Left and Right, and
-- left with Escape: the Load button that opened it is lit again, and the next key moves on from it.
local check = require "check"
local screen = require "screen"

local ROWS = {"New Game", "Load", "Scenes", "Exit"}
local ROW_LEFT, ROW_WIDTH, ROW_HEIGHT = 460, 34, 64
local ROW_TOP = {372, 450, 528, 606}
local AWAY_X, AWAY_Y = 20, 20
local SETTLED = 150
local LIT_SHARE = 0.05

local function row_rect(row)
    local left, top = screen.at(ROW_LEFT, ROW_TOP[row])
    local right, bottom = screen.at(ROW_LEFT + ROW_WIDTH, ROW_TOP[row] + ROW_HEIGHT)
    return left, top, right - left, bottom - top
end

local function lit_rows()
    local lit = {}
    for row, name in ipairs(ROWS) do
        if differs_from("none_lit.png", row_rect(row)) > LIT_SHARE then
            lit[#lit + 1] = name
        end
    end
    return table.concat(lit, ", ")
end

check.eventually(function() return top() == "Title" end, 300)
screen.point(AWAY_X, AWAY_Y)
frames(SETTLED)
screenshot("none_lit.png")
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
