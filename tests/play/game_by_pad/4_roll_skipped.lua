-- options: --no-raster --seed 7
-- The nest's save once more: the Owl falls again, and this staff roll, no longer the first of the
-- installation, is skipped with the pad's second button held, as with Escape or the right mouse
-- button. The title follows.
local by_pad = require "by_pad"

by_pad.win_from_the_nest()
by_pad.roll_cut_short("Pad2")
