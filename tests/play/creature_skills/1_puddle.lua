-- args: dungeon
-- options: --seed 3
-- waits: the hollow's first floor gained new finds, charms and creature skills, which shift the seeded flow of this case; it needs its moment found again
-- The Puddle's Plop: a splash of a blow, a harder blow than its plain one.
require("skill_blows").check(110, "Puddle", "Plop", 2)
