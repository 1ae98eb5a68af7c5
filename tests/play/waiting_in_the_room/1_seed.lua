-- The creatures that wait on the hollow's second and third floors stand in the room that the
-- party comes down into, on its ground, whatever the seed.
-- args: dungeon
-- options: --seed 2 --no-raster
require("waiting_cells")()
