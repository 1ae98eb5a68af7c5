-- args: dungeon
-- options: --seed 3
-- The Glimmoth's Static Flutter: a ball of crackling sparks, a harder blow than its plain one.
require("skill_blows").check(160, "Glimmoth", "Static Flutter", 1)
