-- options: --no-raster --seed 7
-- A new process loads the battle's save: the party stands where it stood. The walker clears the
-- Mossy Hollow, back at the camp the Ember Vault opens, and at its bottom the Cinder Owl is
-- beaten. The ending and the staff roll follow, and the title, whose scenes now list them.
local check = require "check"
local journey = require "journey"
local walker = require "walker"

journey.load_from_title(journey.battle_slot)
check.eventually(function() return top() == "Battle" end, 600)
check.equal(journey.var("DungeonFloor"), 1)
local file = assert(io.open("battle_cell.txt"))
local x, z = file:read("*n", "*n")
file:close()
local nx, nz = walker.cell()
check.equal(nx, x)
check.equal(nz, z)

if not journey.walk_dungeon(function() return journey.var("HollowCleared") == 1 end) then
    journey.read_until(function() return top() == "Camp" end)
    journey.clear(journey.hollow, function() return journey.var("HollowCleared") == 1 end)
end
journey.read_until(function() return top() == "Camp" end)
journey.clear(journey.vault, function() return journey.var("VaultCleared") == 1 end)

-- The ending reads on into the staff roll, and the roll to the title.
journey.read_until(function() return top() == "Staffroll" end)
check.eventually(function() return top() == "Title" end, 60 * 90)
for _, flag in ipairs({"opening", "well", "arrival", "hollow", "ending"}) do
    check.equal(game(("return CheckFlag(%q)"):format(flag)), true)
end
