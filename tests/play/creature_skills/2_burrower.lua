-- args: dungeon
-- options: --seed 3 --no-raster
-- The Burrower's Burrow Burst: a star where it bursts up from below, a harder blow than its plain one.
require("skill_blows").check(150, "Burrower", "Burrow Burst", 1)
