-- args: dungeon
-- options: --seed 3 --no-raster
-- The Cinder Owl gathers her embers and grows, in English.
local embers = require "embers"

embers.fight("grows bigger: level", "owl_grows")
