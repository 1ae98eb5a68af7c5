-- options: --no-raster
-- On the title's load screen slot 3 is copied to 5, that copy moved to 7, and the moved save deleted.
local check = require "check"
local slots = require "slot_files"
local screen = require "screen"

local operation = {copy = 596, move = 624, delete = 652}

local function start(name)
    screen.point(71, operation[name])
    frames(3)
    screen.click(71, operation[name])
    frames(5)
end

check.eventually(function() return top() == "Title" end)
frames(120)
screen.point(640, 482)
frames(5)
screen.click(640, 482) -- Load
frames(20)

start("copy")
slots.choose(3)
frames(5)
slots.choose(5)
frames(10)
check.equal(slots.exists(5), true)
check.equal(slots.exists(3), true)
screenshot("copied.png")

key("Escape") -- back from choosing a source
frames(5)
start("move")
slots.choose(5)
frames(5)
slots.choose(7)
frames(10)
check.equal(slots.exists(5), false)
check.equal(slots.exists(7), true)

key("Escape")
frames(5)
start("delete")
slots.choose(7)
frames(10)
screenshot("delete_question.png")
key("Y")
frames(10)
check.equal(slots.exists(7), false)
check.equal(slots.exists(3), true)

key("Escape") -- the operation
frames(5)
key("Escape") -- the screen
frames(20)
check.equal(top(), "Title")
