-- options: --no-raster
-- The title, played with the pointer, the keys and the pad; the system menu over the story, a
-- return to the title, the scenes already seen, and quitting by closing the window.
local check = require "check"
local window = require "window"
local screen = require "screen"

local function choice()
    return game("return GetVar('TitleChoice')")
end

check.eventually(function() return top() == "Title" end)
frames(120)
screenshot("title.png")

-- The pointer: hovering lights a button; a click on New Game starts the story.
screen.point(640, 404)
frames(20)
screenshot("title_hover.png")
screen.click(640, 404)
check.eventually(function() return top() == "Script" end, 30)
check.equal(choice(), 1)
frames(150)

-- The system menu over the story, and back to the title from it.
key("F6")
frames(10)
check.equal(top(), "SystemMenu")
screenshot("system_menu.png")
for _ = 1, 4 do
    key("Down")
end
key("Enter")
frames(10)
screenshot("return_question.png")
key("Y")
check.eventually(function() return top() == "Title" end, 120)
frames(120)

-- The keys: the opening has been seen, so the scenes button leads to its list.
key("Down")
key("Down")
frames(5)
key("Enter")
frames(20)
screenshot("scenes.png")
check.equal(game("return CheckFlag('opening')"), true)
check.equal(game("return CheckFlag('well')"), false)
key("Enter")
check.eventually(function() return top() == "Script" end, 60)
check.equal(choice(), 3)
check.equal(game("return GetVar('TitleScene')"), 0)
frames(60)
command(window.return_to_title)
frames(5)
key("Y")
check.eventually(function() return top() == "Title" end, 120)
frames(120)

-- The pad: the d-pad moves the pointer and the first button clicks, here on Exit.
for _ = 1, 4 do
    key("PadDown")
    frames(2)
end
key("Pad1")
frames(10)
screenshot("quit_question.png")
key("N")
frames(10)
check.equal(top(), "Title")

-- Closing the window asks too, and a yes ends the game.
allow_quit()
window.close()
error("the game is still running")
