-- args: story
-- options: --no-raster
-- The opening of the story, played through: pages, automatic mode, a link, skipping, a choice
-- and the backlog.
local check = require "check"
local screen = require "screen"

local function is_sprite(name)
    return game(("return _is_exist(%q, 4)"):format(name))
end

-- A click completes the line, the next one turns the page.
local function next_page()
    screen.click(640, 200)
    frames(3)
    screen.click(640, 200)
    frames(30)
end

frames(150)
screenshot("opening.png")
next_page()
frames(40)
screenshot("maren.png")

-- Automatic mode reads on by itself, through the scene change, up to the lantern.
key("A")
frames(60 * 75)
check.equal(is_sprite("lantern"), true)
check.equal(game("return _haslink('')"), true)
screenshot("well.png")

-- Pointing at the lantern lights it; clicking takes it.
point(screen.at(640, 420))
frames(10)
screenshot("lantern.png")
screen.click(640, 420)
frames(10)
check.equal(game("return GetVar('Code')"), 1)
check.equal(game("return _haslink('')"), false)

-- Skipping runs to the choice, which stops it.
hold("Ctrl")
frames(90)
release("Ctrl")
frames(20)
screenshot("choice.png")
key("Down")
key("Enter")
frames(10)
check.equal(game("return GetVar('StoryGear')"), 1)
frames(60)
next_page()
screenshot("sword.png")

-- The wheel opens the backlog, and turning it back closes it.
wheel(1)
frames(5)
screenshot("backlog.png")
wheel(-1)
frames(5)
next_page()
screenshot("descent.png")
