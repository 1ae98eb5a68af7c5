-- args: story
-- options: --no-raster
-- Whoever speaks in the story stands in its pictures, and Granny Orla's yard is a picture of its
-- own: from the well, where she comes after the friends, to her yard with its fire, stall and barn,
-- and by her fire for her tale. The lantern garden then opens its menu with the yard's question
-- gone. Played by input alone; the pictures are only asked.
local check = require "check"
local screen = require "screen"
local yard = require "yard"

local YARD = "bmp\\visual\\story_yard.png"
local TALE, GARDEN = 9, 12 -- the yard's places, as its question offers them on a new game
-- Pages at most from the choice at the well to the camp fire.
local PAGES = 12

local function loaded(picture)
    return game(("return _is_exist(%q, 2)"):format(picture))
end

--- Turns pages until the camp opens, and answers whether Granny Orla stood in the picture on
--- each of the pages where she was seen to speak.
local function read_to_the_fire()
    local stood = 0
    for _ = 1, PAGES do
        if top() == "Camp" then
            break
        end
        if yard.shown("s_orla") then
            stood = stood + 1
        end
        yard.turn_page()
    end
    return stood
end

-- Skipping reads the opening and stops at the lantern; a click takes it, and the skip runs on to
-- the choice of what to bring.
check.eventually(function() return top() == "Script" end, 30)
frames(150)
hold("Ctrl")
frames(60 * 4)
release("Ctrl")
yard.read_until(function() return game("return _haslink('')") end, 60)
screen.click(640, 420)
frames(10)
hold("Ctrl")
frames(90)
release("Ctrl")
frames(20)
key("Enter")
frames(30)
check.equal(game("return GetVar('StoryGear')"), 0)

-- At the well and then in her yard, Granny Orla stands while she speaks.
local stood = read_to_the_fire()
screenshot("arrival.png")
check.equal(stood >= 3, true)
yard.wait_for_camp()
check.equal(loaded(YARD), true)
yard.leave()

-- By the fire for her tale: she stands between the friends, in her yard.
frames(30)
yard.turn_line()
for _ = 2, TALE do
    key("Down")
    frames(2)
end
key("Enter")
check.eventually(function() return yard.shown("s_orla") end, 60)
frames(30)
screenshot("tale.png")
check.equal(loaded(YARD), true)
yard.turn_page()
yard.turn_page()
key("Enter")
frames(10)
yard.read_until(function() return not yard.shown("s_orla") end, 6)

-- The lantern garden: its menu opens over the garden alone.
frames(60)
yard.turn_line()
for _ = 2, GARDEN do
    key("Down")
    frames(2)
end
key("Enter")
check.eventually(function() return top() == "EffTest" end, 300)
frames(30)
key("Escape")
frames(20)
screenshot("garden_menu.png")
