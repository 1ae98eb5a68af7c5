-- args: dungeon
-- options: --seed 11 --no-raster
-- Caplings beyond Maren wear their faces: at ease they blink now and then, struck they wince, and
-- they set their faces as they act. A capling that comes while another winces wears faces of its
-- own too. Run with pixels, the frames are shot ("capling_*.png").
local check = require "check"
local put_beside = require "put_beside"
local turns = require "turns"

local CAPLING = 130

-- The cells beyond Maren, from which it faces her, and the camera, across her.
local BEYOND = {{1, -1}, {-1, -1}, {0, -1}}

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game("BTL_SetPlayerLevel(10)")
frames(30)
check.equal(put_beside(CAPLING, 4, false, BEYOND) ~= 0, true)
-- Standing, for long enough to blink once or twice.
for shot = 1, 12 do
    frames(20)
    screenshot(("capling_stand_%02d.png"):format(shot))
end

-- Struck: the blow's frames. While the first one winces, two more come, each on a cell of its own.
key("Tab")
frames(4)
key("Enter")
for shot = 1, 12 do
    frames(3)
    if shot == 4 then
        check.equal(put_beside(CAPLING, 4, false, {{2, -1}, {2, 0}}) ~= 0, true)
    elseif shot == 6 then
        check.equal(put_beside(CAPLING, 4, false, {{1, -2}, {2, -2}}) ~= 0, true)
    end
    screenshot(("capling_struck_%02d.png"):format(shot))
end
-- All three standing, each blinking in its own time.
for shot = 1, 12 do
    frames(20)
    screenshot(("capling_three_%02d.png"):format(shot))
end
frames(30)

-- Its own turns, as it butts back and casts.
for turn = 1, 6 do
    game("_BTL_ResetStatus(false)")
    frames(10)
    turns.wait()
    for shot = 1, 20 do
        frames(3)
        screenshot(("capling_turn%d_%02d.png"):format(turn, shot))
    end
    frames(20)
end
