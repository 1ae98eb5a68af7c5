-- args: dungeon
-- options: --seed 11 --no-raster
require("monkey")(11)
