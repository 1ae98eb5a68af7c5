-- options: --no-raster --seed 7
-- A new process loads the camp's save, which begins at the camp fire again, goes down the well,
-- takes some steps on the first floor of the hollow and saves in the middle of the battle.
local check = require "check"
local journey = require "journey"
local walker = require "walker"

-- The rows of the battle's menu down to its save: belongings, underfoot, skills, switch leader,
-- wishes, calls, settings, save.
local BATTLE_MENU_SAVE = 7

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)
check.equal(game("return DAT_GetSigned(3)"), 600)
journey.leave_fire_for(journey.hollow)
check.eventually(function() return top() == "Battle" end, 600)
check.equal(journey.var("DungeonFloor"), 1)
frames(60)
for _, way in ipairs(walker.keys.ways) do
    walker.step(way)
end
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
