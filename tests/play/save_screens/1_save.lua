-- options: --no-raster
-- From the title a new game reads into the story up to its first choice, then saves from the
-- system menu into slot 3.
local check = require "check"
local slots = require "slot_files"
local screen = require "screen"

local function next_page()
    screen.click(640, 200)
    frames(3)
    screen.click(640, 200)
    frames(30)
end

check.eventually(function() return top() == "Title" end)
frames(120)
screen.click(640, 404) -- New Game
check.eventually(function() return top() == "Script" end, 30)
frames(150)
for _ = 1, 3 do
    next_page()
end
-- Automatic mode reads on to the lantern; taking it and skipping lead to the choice.
key("A")
check.eventually(function() return game("return _haslink('')") end, 60 * 90)
screen.click(640, 420)
frames(10)
hold("Ctrl")
frames(90)
release("Ctrl")
frames(20)
key("Down")
key("Enter")
frames(30)
check.equal(game("return GetVar('StoryGear')"), 1)

key("F6")
frames(10)
check.equal(top(), "SystemMenu")
key("Enter") -- Save, the first row
frames(20)
screenshot("save_screen.png")
slots.choose(3)
frames(20)
screenshot("saved.png")
check.equal(slots.exists(3), true)
key("Enter") -- the notice
frames(20)
check.equal(top(), "Script")
