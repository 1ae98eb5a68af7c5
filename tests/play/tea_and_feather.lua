-- args: dungeon
-- options: --seed 11 --no-raster
-- Acorn-cap tea and a whisking feather, used through the belongings. The tea shrinks Maren: she
-- is under the shrink until it wears off some turns later. The feather, waved at a puddle
-- beside her, sends it off to another cell of the floor.
local check = require "check"
local put_beside = require "put_beside"
local walker = require "walker"

local PUDDLE = 110
local ACORN_TEA, WHISKING_FEATHER = 0x06100C00, 0x06200C00
local SHRINK = 0x24000035

local function shrunk()
    return check.has(select(5, gauges()), SHRINK)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
for _, id in ipairs({ACORN_TEA, WHISKING_FEATHER}) do
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
end

-- The tea: shrunk at once, and grown back after the turns it lasts, spent waiting in place.
check.equal(walker.use_item({ACORN_TEA}), true)
frames(60)
check.equal(shrunk(), true)
local waited = 0
while shrunk() and waited < 20 do
    walker.attack()
    waited = waited + 1
    if waited == 1 then
        screenshot("acorn_tea.png")
    end
end
print(("acorn-cap tea: shrunk for %d turns"):format(waited))
check.equal(shrunk(), false)
check.equal(waited >= 6, true)

-- The feather: the puddle ahead is somewhere else afterwards, not beside Maren.
check.equal(put_beside(PUDDLE, 1) ~= 0, true)
frames(10)
key("Tab")
frames(10)
local before = walker.unit(PUDDLE)
check.equal(walker.use_item({WHISKING_FEATHER}), true)
frames(90)
screenshot("whisking_feather.png")
local after = walker.unit(PUDDLE)
check.equal(after ~= nil, true)
local x, z = walker.cell()
print(("whisking feather: the puddle went from %d,%d to %d,%d"):format(before.x, before.z, after.x, after.z))
check.equal(math.abs(after.x - x) + math.abs(after.z - z) > 1, true)
