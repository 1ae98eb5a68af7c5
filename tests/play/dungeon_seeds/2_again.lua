-- args: dungeon
-- options: --seed 7 --no-raster
local check = require "check"
check.equal(require("descent")(), check.read("first.txt"))
