-- args: dungeon
-- options: --seed 3
-- The Cinder Owl gathers her embers and grows, in Japanese.
local embers = require "embers"

embers.fight("ひとまわり大きくなった", "owl_grows_ja")
