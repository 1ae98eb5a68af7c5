-- args: dungeon
-- options: --seed 11 --no-raster
-- The effects that the battle plays of its own: a blow's number, a thorn trap springing under
-- Maren and the puff of a flitter's grip taking hold of her; last the Cinder Owl's storm, as her
-- fall would end the fight. Shot as setup/effect_families.lua tells.
local effect_families = require "effect_families"

effect_families.start()
effect_families.show_blow()
effect_families.show_trap()
effect_families.show_hold()
effect_families.show_owl()
effect_families.tally()
