-- args: dungeon
-- options: --seed 7 --no-raster
-- Two more companions wait in the barn. Maren rings the barn bell from her belongings: both come
-- down to the floor, and all her companions gather behind her as the note fades. Then she lights
-- the glimmoth lantern: the companions on the floor go home to rest, and the glimmoth comes fresh.
local check = require "check"
local walker = require "walker"

local MOSSLING, PUDDLE, GLIMMOTH = 120, 110, 160
local BARN_BELL, GLIMMOTH_LANTERN = 0x06200400, 0x06200401

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
for _, id in ipairs({MOSSLING, PUDDLE}) do
    check.equal(game(("return BTL_AddValet(%d)"):format(id)), id)
end
for _, id in ipairs({BARN_BELL, GLIMMOTH_LANTERN}) do
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
end
local before = walker.friends()
check.equal(walker.use_item({BARN_BELL}), true)
frames(120)
screenshot("barn_bell.png")
check.equal(walker.friends(), before + 2)
for _, id in ipairs({MOSSLING, PUDDLE, GLIMMOTH}) do
    check.equal(game(("return BTL_IsValetActive(%d)"):format(id)), true)
end

check.equal(walker.use_item({GLIMMOTH_LANTERN}), true)
frames(120)
screenshot("glimmoth_lantern.png")
check.equal(walker.friends(), 1)
check.equal(game(("return BTL_IsValetActive(%d)"):format(GLIMMOTH)), true)
