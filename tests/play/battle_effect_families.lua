-- args: dungeon
-- options: --seed 11 --no-raster
-- The effects of the battle, one family after another, as a fight shows them: Maren's and Tobin's
-- skills on a sturdy puddle, then the things Maren uses from her bag; each skill but one at most
-- plays an effect that the count sees. The creatures' turns, a blow's number, a trap and the
-- Cinder Owl's storm play in the cases beside this one, battle_effect_creatures,
-- battle_effect_more_creatures and battle_effect_blows_and_owl; setup/effect_families.lua tells
-- how each deed is shot.
local check = require "check"
local effect_families = require "effect_families"

effect_families.start()
local skills_seen = effect_families.show_skills()
effect_families.show_items()
effect_families.tally()
check.equal(skills_seen >= #effect_families.skills - 1, true)
