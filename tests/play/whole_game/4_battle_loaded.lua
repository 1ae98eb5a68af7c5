-- options: --no-raster --seed 7
-- A new process loads the battle's save: the friends stand in the owl's nest where they stood,
-- and she is there. They fight her until she falls, which ends the vault; the ending and the
-- staff roll follow, and the title, whose scenes now list all that was seen.
local check = require "check"
local journey = require "journey"
local walker = require "walker"

local FIGHT_FRAMES = 60 * 60 * 8

journey.load_from_title(journey.battle_slot)
check.eventually(function() return top() == "Battle" end, 600)
check.equal(journey.var("Dungeon"), 2)
check.equal(journey.var("DungeonFloor"), 3)
local file = assert(io.open("battle_cell.txt"))
local x, z = file:read("*n", "*n")
file:close()
local nx, nz = walker.cell()
check.equal(nx, x)
check.equal(nz, z)
check.equal(game("return BTL_IsBossAlive()"), true)

-- The nest has no stairs: the walk goes for her and ends when she has fallen and the vault is
-- left.
local spent = journey.fight_boss(FIGHT_FRAMES)
print(("the owl fell after %d frames"):format(spent))
check.equal(game("return BTL_IsBossAlive()"), false)
journey.print_tally()

-- The ending reads on into the staff roll, and the roll to the title.
journey.read_until(function() return top() == "Staffroll" end)
check.equal(journey.var("VaultCleared"), 1)
check.eventually(function() return top() == "Title" end, 60 * 90)
for _, flag in ipairs({"opening", "well", "arrival", "hollow", "ending"}) do
    check.equal(game(("return CheckFlag(%q)"):format(flag)), true)
end
