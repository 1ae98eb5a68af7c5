-- The title, come back to from the load screen: the Load button is no longer lit once the pointer
-- has left it, and Down then lights New Game alone, as on a title that was never left.
local check = require "check"
local screen = require "screen"

local AWAY_X, AWAY_Y = 20, 20
local LOAD_X, LOAD_Y = 640, 482

--- The pointer off every button, then Down: New Game is lit by the keys.
local function lit_by_keys(shot)
    screen.point(AWAY_X, AWAY_Y)
    frames(30)
    screenshot(shot)
    key("Down")
    frames(30)
end

check.eventually(function() return top() == "Title" end)
frames(120)
lit_by_keys("title_unlit.png")
screenshot("title_new_game_lit.png")

screen.point(LOAD_X, LOAD_Y)
frames(10)
screen.click(LOAD_X, LOAD_Y)
check.eventually(function() return top() == "SystemMenu" end, 60)
screen.click(640, 600, "right")
check.eventually(function() return top() == "Title" end, 120)
frames(30)

lit_by_keys("title_come_back.png")
check.equal(differs_from("title_new_game_lit.png") < 0.001, true)
screen.point(AWAY_X, AWAY_Y)
frames(30)
check.equal(differs_from("title_unlit.png") < 0.001, true)
