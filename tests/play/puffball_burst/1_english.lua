-- args: dungeon
-- options: --seed 3 --no-raster
-- A puffball struck beside Maren bursts, stings her and sets off the one beyond it: both are
-- gone, in English.
local puffball_burst = require "puffball_burst"

puffball_burst.play({struck = "Puffball takes", burst = "Puffball uses Puff Burst!",
                     stung = "Maren takes"}, "puffball_burst.png")
