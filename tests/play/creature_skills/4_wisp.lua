-- args: dungeon
-- options: --seed 3
-- The Wisp's Wisp Ring: twin circles of wisp fire, a harder blow than its plain one.
require("skill_blows").check(180, "Wisp", "Wisp Ring", 1)
