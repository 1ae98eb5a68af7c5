-- args: camp
-- A save made on a floor right after that floor's save was loaded carries the loaded game's
-- picture and caption, not those of the yard that ran before the load: the yard is saved at its
-- question, the hollow's first floor is saved after its card, the yard is loaded from the title
-- and left for its question, and from there the floor's save is loaded and saved again.
local check = require "check"
local screen = require "screen"
local slots = require "slot_files"
local yard = require "yard"

local YARD, FLOOR, AGAIN, YARD_AGAIN = 2, 3, 4, 5
local SAVE_INTO_SLOT, LOAD_SLOT, RETURN_TO_TITLE = 40400, 40200, 41002
local HOLLOW = 8

--- The caption that a slot's picture carries, as its UTF-16 bytes, and its pixels; nil without a
--- picture.
local function picture(slot)
    local file = io.open(slots.path(slot):gsub("%.dat$", ".bmp"), "rb")
    if not file then
        return nil
    end
    local bytes = file:read("*a")
    file:close()
    local b1, b2, b3, b4 = bytes:byte(15, 18)
    local at = 15 + b1 + 256 * (b2 + 256 * (b3 + 256 * b4))
    check.equal(bytes:sub(at, at + 3), "DWSS")
    local text = bytes:sub(at + 20, at + 20 + 107)
    return (text:gsub("%z%z.*$", "")), bytes:sub(at + 132)
end

local function caption(slot)
    return (picture(slot))
end

-- The yard, saved at its question.
yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
command(SAVE_INTO_SLOT + YARD)
frames(10)
key("Enter")
frames(20)

-- The hollow's first floor, saved once its card is read.
yard.go_down(HOLLOW)
frames(120)
slots.save_battle(FLOOR)
local floor_caption = caption(FLOOR)
check.equal(floor_caption ~= nil and floor_caption ~= "", true)
check.equal(floor_caption ~= caption(YARD), true)

-- The title, the yard's save, then the floor's save from the yard.
command(RETURN_TO_TITLE)
frames(10)
key("Y")
check.eventually(function() return top() == "Title" end, 120)
frames(120)
screen.point(640, 482)
frames(5)
screen.click(640, 482)
frames(20)
slots.choose(YARD)
frames(20)
key("Y")
yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
frames(60)
-- At the yard's question the story has taken a picture of its own.
command(SAVE_INTO_SLOT + YARD_AGAIN)
frames(10)
key("Enter")
frames(20)
check.equal(caption(YARD_AGAIN) ~= floor_caption, true)
command(LOAD_SLOT + FLOOR)
frames(10)
key("Y")
check.eventually(function() return top() == "Battle" end, 600)
frames(60)

-- Saved again at once, the floor keeps its own picture and caption.
slots.save_battle(AGAIN)
local again_caption, again_pixels = picture(AGAIN)
check.equal(again_caption, floor_caption)
check.equal(again_pixels == select(2, picture(FLOOR)), true)
