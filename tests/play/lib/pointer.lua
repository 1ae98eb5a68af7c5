-- Clicks given as a hand gives them, for play scripts: local pointer = require "pointer"
local walker = require "walker"

local pointer = {}

-- Frames for the turn that a click on the floor gives to be played out.
local WATCH_FRAMES = 60

--- Brings the pointer to the window's point (x, y) as a hand would, resting just short of it
--- first, and clicks there.
function pointer.click(x, y)
    point(x + 4, y + 4)
    frames(5)
    point(x, y)
    frames(5)
    click(x, y)
end

--- A click at the window's point (x, y) on the floor of a battle, once nothing is open over it,
--- and `watch` frames (a second when not given) for what it does to be played out.
function pointer.click_on_floor(x, y, watch)
    walker.screen_free()
    pointer.click(x, y)
    frames(watch or WATCH_FRAMES)
end

return pointer
