-- args: dungeon
-- options: --seed 11 --no-raster
-- The effects of the other creatures with skills of their own, each beside Maren until it has used
-- them: the glimmoth, the pebblet (once more until it has burst and stamped up its grit), the wisp,
-- the emberpup and the dewsnail. Shot as setup/effect_families.lua tells.
local effect_families = require "effect_families"

effect_families.start()
effect_families.show_creatures({"unit.glimmoth", "unit.pebblet", "unit.wisp", "unit.emberpup",
                                "unit.dewsnail"})
effect_families.show_burst_and_grit()
