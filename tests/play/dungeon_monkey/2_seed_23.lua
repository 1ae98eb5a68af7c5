-- args: dungeon
-- options: --seed 23 --no-raster
require("monkey")(23)
