-- args: dungeon
-- options: --seed 3 --no-raster
-- The Cinder Owl gathers her embers and grows, in Japanese.
local embers = require "embers"

embers.fight("ひとまわり大きくなった", "owl_grows_ja")
