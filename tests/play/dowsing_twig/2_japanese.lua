-- args: dungeon
-- options: --seed 3 --no-raster
-- The same twig in Japanese: the log names the creatures and the treasure in its own words.
local check = require "check"
local twig = require "twig"

check.equal(twig("dowsing_twig_ja.png", "この階の生きものとおたからの気配を感じた。"), 1)
