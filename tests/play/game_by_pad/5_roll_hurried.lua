-- options: --no-raster --seed 7
-- And once more: the pad's back button held hurries the staff roll through, as Ctrl does. On the
-- title that follows, the pad goes down to Exit and answers yes to the question: the game ends.
local by_pad = require "by_pad"
local yard = require "yard"

-- The title's buttons below New Game, down to Exit.
local TO_EXIT = 4

by_pad.win_from_the_nest()
by_pad.roll_cut_short("Pad7")
frames(120)
yard.press("PadDown", TO_EXIT)
yard.press("Pad1")
frames(10)
yard.press("PadUp")
allow_quit()
key("Pad1")
frames(120)
error("the game is still running")
