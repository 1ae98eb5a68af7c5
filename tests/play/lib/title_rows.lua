-- The title's four buttons, told lit or not by their pictures against a shot of the title with
-- none lit (taken with `shoot_none_lit` once the buttons stand still and the pointer is away).
local check = require "check"
local screen = require "screen"
local window = require "window"
local title_rows = {}

title_rows.ROWS = {"New Game", "Load", "Scenes", "Exit"}
-- The left end of each button, where a lit one shows its lamp and the hover balloon, which
-- stands over the middle of the button above, never reaches.
local ROW_LEFT, ROW_WIDTH, ROW_HEIGHT = 460, 34, 64
local ROW_TOP = {372, 450, 528, 606}
title_rows.AWAY_X, title_rows.AWAY_Y = 20, 20
-- The buttons have come in and stand still.
title_rows.SETTLED = 150
-- A lit button shows its lit picture: more than this share of its pixels differs.
local LIT_SHARE = 0.05

local function row_rect(row)
    local left, top = screen.at(ROW_LEFT, ROW_TOP[row])
    local right, bottom = screen.at(ROW_LEFT + ROW_WIDTH, ROW_TOP[row] + ROW_HEIGHT)
    return left, top, right - left, bottom - top
end

--- Moves the pointer away, lets the buttons settle and shoots the title with none lit.
function title_rows.shoot_none_lit()
    screen.point(title_rows.AWAY_X, title_rows.AWAY_Y)
    frames(title_rows.SETTLED)
    screenshot("none_lit.png")
end

--- The names of the rows drawn lit, measured against the title with none lit.
function title_rows.lit()
    local lit = {}
    for row, name in ipairs(title_rows.ROWS) do
        if differs_from("none_lit.png", row_rect(row)) > LIT_SHARE then
            lit[#lit + 1] = name
        end
    end
    return table.concat(lit, ", ")
end

--- From the title: New Game, a little of the story, and back by the window's menu (the title
--- is on its way back when this returns).
function title_rows.story_and_back()
    key("Enter")
    check.eventually(function() return top() == "Script" end, 60)
    frames(150)
    command(window.return_to_title)
    frames(5)
    key("Y")
end


return title_rows
