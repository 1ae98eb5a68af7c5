-- args: dungeon
-- options: --seed 17 --no-raster
require("waiting_cells")()
