-- args: dungeon
-- options: --seed 37 --no-raster
require("monkey")(37)
