-- args: dungeon
-- options: --seed 11 --no-raster
-- The effects of the creatures of the hollow's first floors, each beside Maren until it has used
-- its skill: the puddle, the mossling's thorn, the capling's wilting spores (once more until they
-- weaken her), the flitter's nip and the burrower's burst. Shot as setup/effect_families.lua tells.
local effect_families = require "effect_families"

effect_families.start()
effect_families.show_creatures({"unit.puddle", "unit.mossling", "unit.capling", "unit.flitter",
                                "unit.burrower"})
effect_families.show_spores_again()
