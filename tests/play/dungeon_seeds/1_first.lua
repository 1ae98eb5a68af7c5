-- args: dungeon
-- options: --seed 7 --no-raster
-- A descent draws its floors' seed words from the game's seed.
local file = assert(io.open("first.txt", "w"))
file:write(require("descent")())
file:close()
