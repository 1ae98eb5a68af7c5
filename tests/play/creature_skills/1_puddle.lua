-- args: dungeon
-- options: --seed 3 --no-raster
-- The Puddle's Plop: a splash of a blow, a harder blow than its plain one.
require("skill_blows").check(110, "Puddle", "Plop", 2)
