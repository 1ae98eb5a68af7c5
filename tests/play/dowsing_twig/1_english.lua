-- args: dungeon
-- options: --seed 3 --no-raster
-- A dowsing twig held out on the hollow's first floor: the log says what it senses, in English;
-- then this run chooses Japanese for the next one.
local check = require "check"
local twig = require "twig"

check.equal(twig("dowsing_twig.png", "You sense creatures and treasure on this floor."), 1)
game("_setregistry('Language', 1041)")
