-- waits: a defeat question that opens on "Back to the title" ends two of the three runs
-- args: dungeon
-- options: --seed 11 --no-raster
require("monkey")(11)
