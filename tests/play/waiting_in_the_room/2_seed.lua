-- args: dungeon
-- options: --seed 7 --no-raster
require("waiting_cells")()
