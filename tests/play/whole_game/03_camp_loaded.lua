-- options: --no-raster --seed 7
-- A new process loads the camp's save, which begins at the camp fire again. The friends look in
-- at every place of the yard, buying buns and a few tools at the stall for the way, then go down
-- the well and walk the three floors of the hollow to their stairs, fighting what they meet with
-- the leader's skills, the calls, the wishes, the tools and the things they find, and come back up;
-- they go down it again until they have grown strong enough for the vault, which the yard now
-- offers, and again when the vault has beaten them. Its two floors lead to the Cinder Owl's nest,
-- where the game is saved from the battle's menu; then they leave the nest by the menu's
-- Settings, for the next process goes on from the save.
local battle_menu = require "battle_menu"
local check = require "check"
local journey = require "journey"
local ledger = require "ledger"
local walker = require "walker"
local yard = require "yard"

-- The rows of the battle's menu down to its save: belongings, underfoot, skills, switch leader,
-- wishes, calls, settings, save.
local BATTLE_MENU_SAVE = 7
-- The buns, by the id of the sample, and their row among the stall's goods, after the gear and
-- the stones.
local BUN, BUN_ROW = 0x06000001, 9
-- What else the friends buy for the way, one piece each, with the rest of their coins: by id,
-- and their rows among the stall's goods.
local TOOLS = {
    {id = 0x06000101, row = 12}, -- a friendship biscuit, to win a creature over
    {id = 0x06100002, row = 15}, -- mint tea
    {id = 0x06100100, row = 18}, -- sunwater
    {id = 0x06200100, row = 24}, -- a glowworm jar, which shows the floor's things
    {id = 0x06200401, row = 26}, -- the glimmoth's lantern, which calls it to the party
    {id = 0x06200480, row = 27}, -- a tin bell
    {id = 0x06200440, row = 31}, -- a calm bell
}
-- The level that the party goes down the hollow for before it tries the vault.
local LEVEL_FOR_THE_VAULT = 4

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)
check.equal(game("return DAT_GetSigned(3)"), 600)

-- Every place of the yard, left again with the cancel key; at the stall, two buns. The camp
-- fire comes last.
key("Space")
check.eventually(function() return top() == "Script" end)
for place = yard.stall, yard.barn do
    yard.go(place)
    if place == yard.stall then
        yard.buy(BUN_ROW, 2)
        check.equal(ledger.count("bag")[BUN], 2)
        for _, tool in ipairs(TOOLS) do
            yard.buy(tool.row)
            check.equal(ledger.count("bag")[tool.id], 1)
        end
    end
    yard.leave()
end
yard.go(yard.fire)

-- The vault, once the party has grown in the hollow; beaten on its floors, the friends grow a
-- level more before they try again.
yard.reach_the_nest({leave_fire_for = journey.leave_fire_for, descend = journey.descend,
                     read_until = journey.read_until, level = LEVEL_FOR_THE_VAULT})
journey.print_tally()
frames(60)
walker.step(walker.keys.ways[4])
local x, z = walker.cell()

--- The way from (x, z) towards the nearest cell of the Owl, along the longer of the two axes,
--- as an index of the walker's ways: up, right, down, left.
local function way_to_the_owl()
    for _, unit in ipairs(floor_map().units) do
        if unit.side == "boss" then
            local size = math.max(unit.size, 1)
            local dx = math.max(unit.x - x, 0) + math.min(unit.x + size - 1 - x, 0)
            local dz = math.max(unit.z - z, 0) + math.min(unit.z + size - 1 - z, 0)
            if math.abs(dx) >= math.abs(dz) then
                return dx > 0 and 2 or 4
            end
            return dz > 0 and 3 or 1
        end
    end
end
-- A tap of a way turns Maren in place: she faces the Owl before the game is saved.
local way = way_to_the_owl()
if way then
    key(walker.keys.ways[way])
    frames(20)
end
local tx, tz = walker.cell()
check.equal(tx, x)
check.equal(tz, z)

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

-- Saved, the friends leave the nest for now by the battle's menu, Settings and its way out, and
-- climb back out of the well into the yard. The next process goes on from the save.
local BATTLE_MENU_SETTINGS, SETTINGS_EXIT = 7, 4
battle_menu.choose(BATTLE_MENU_SETTINGS, true)
for _ = 2, SETTINGS_EXIT do
    key("Down")
    frames(4)
end
key("Enter")
check.eventually(function() return top() ~= "Battle" and top() ~= "Camp" end, 300)
journey.read_until(function() return top() == "Camp" end)
check.equal(journey.var("DungeonFloor"), 0)
