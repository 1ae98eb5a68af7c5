-- waits: the shortcut list, which the number keys open in a battle
-- args: dungeon
-- options: --seed 11 --no-raster
require("monkey")(11)
