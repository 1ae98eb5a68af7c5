-- options: --no-raster --seed 7
-- And once more: the pad's back button held hurries the staff roll through, as Ctrl does.
local by_pad = require "by_pad"

by_pad.win_from_the_nest()
by_pad.roll_cut_short("Pad7")
