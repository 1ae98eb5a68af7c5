-- args: dungeon
-- options: --seed 12 --no-raster
require("waiting_cells")()
