-- options: --no-raster --seed 7
-- A new process loads the camp's save, which begins at the camp fire again. The friends go down
-- the well through the three floors of the hollow and come back up; the yard now offers the
-- vault, whose two floors lead to the Cinder Owl's nest. There the game is saved from the
-- battle's menu.
local check = require "check"
local journey = require "journey"
local walker = require "walker"

-- The rows of the battle's menu down to its save: belongings, underfoot, skills, switch leader,
-- wishes, calls, settings, save.
local BATTLE_MENU_SAVE = 7
local LEVEL_BY_THE_VAULT = 6

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)
check.equal(game("return DAT_GetSigned(3)"), 600)

journey.leave_fire_for(journey.hollow)
check.eventually(function() return top() == "Battle" end, 600)
for floor = 1, 3 do
    check.equal(journey.var("DungeonFloor"), floor)
    journey.take_stairs()
end
check.equal(journey.var("HollowCleared"), 1)
journey.read_until(function() return top() == "Camp" end)

-- The walked floors would have grown the party; the play passes them, so it grows it here, and
-- a night by the fire mends it.
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(LEVEL_BY_THE_VAULT))
journey.leave_fire_for(journey.vault)
check.eventually(function() return top() == "Battle" end, 600)
check.equal(journey.var("Dungeon"), 2)
for floor = 1, 2 do
    check.equal(journey.var("DungeonFloor"), floor)
    journey.take_stairs()
end
check.eventually(function() return top() == "Battle" end, 600)
check.equal(journey.var("DungeonFloor"), 3)
check.equal(game("return BTL_IsBossAlive()"), true)
frames(60)
walker.step(walker.keys.ways[4])
local x, z = walker.cell()

-- The battle's menu: its last row saves.
click(900, 600, "right")
frames(30)
check.equal(top(), "Camp")
for _ = 1, BATTLE_MENU_SAVE do
    key("Down")
    frames(4)
end
key("Enter")
frames(20)
journey.choose_slot(journey.battle_slot)
frames(20)
check.equal(journey.saved(journey.battle_slot), true)
key("Enter") -- the notice
frames(20)
-- Back from the save screen and out of the menu.
check.eventually(function()
    key("Escape")
    frames(20)
    return top() == "Battle"
end, 200)

-- What the battle must come back to.
local file = assert(io.open("battle_cell.txt", "w"))
file:write(("%d %d\n"):format(x, z))
file:close()
