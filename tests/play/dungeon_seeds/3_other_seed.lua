-- args: dungeon
-- options: --seed 8 --no-raster
local check = require "check"
local other = require("descent")()
assert(other ~= check.read("first.txt"), "another seed gave the same floor: " .. other)
