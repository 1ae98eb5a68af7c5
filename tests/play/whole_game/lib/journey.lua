-- What the scripts of one whole game share: local journey = require "journey"
local check = require "check"
local walker = require "walker"

local journey = {}

-- The save slots of the journey, and the folder they lie in.
journey.story_slot, journey.camp_slot, journey.battle_slot = 1, 2, 3
local SAVES = "user/documents/TarkelWorks/wendrel_4/save/"

-- The window menu's command that saves into slot N is this and N.
local SAVE_INTO_SLOT = 40400
-- The result of a battle whose party took the stairs.
local NEXT_FLOOR = 4

-- The places of the yard's question: the seven of the camp, then the hollow and the vault.
journey.hollow, journey.vault = 8, 9
-- The lantern garden is the yard's last place, one step up from the first.
journey.garden = 0

function journey.saved(slot)
    local file = io.open(("%ssave%03d.dat"):format(SAVES, slot + 1), "rb")
    if file then
        file:close()
    end
    return file ~= nil
end

function journey.var(name)
    return game(("return GetVar(%q)"):format(name))
end

--- Saves into `slot` from the window menu, as a player may at any moment; a slot that is empty
--- takes the save with a notice, which is closed.
function journey.save_now(slot)
    check.equal(journey.saved(slot), false)
    command(SAVE_INTO_SLOT + slot)
    frames(10)
    check.equal(journey.saved(slot), true)
    key("Enter")
    frames(20)
end

--- Points at a slot's cell on the first page of the save or load screen, and clicks it.
function journey.choose_slot(slot)
    local x, y = 470 + 450 * math.floor((slot % 10) / 5), 170 + 110 * (slot % 5)
    point(x, y)
    frames(3)
    click(x, y)
end

--- On the title, loads `slot` from its load screen.
function journey.load_from_title(slot)
    check.eventually(function() return top() == "Title" end)
    frames(120)
    point(640, 482)
    frames(5)
    click(640, 482) -- Load
    frames(20)
    check.equal(top(), "SystemMenu")
    journey.choose_slot(slot)
    frames(20)
    key("Y")
    frames(60)
end

--- Reads on, skipping, until `condition()` holds.
function journey.read_until(condition, limit)
    hold("Ctrl")
    check.eventually(condition, limit or 60 * 60)
    release("Ctrl")
    frames(10)
end

--- From the camp fire's menu, leaves it and goes to `place` of the yard's question.
function journey.leave_fire_for(place)
    check.eventually(function() return top() == "Camp" end)
    frames(20)
    key("Space")
    check.eventually(function() return top() == "Script" end)
    frames(30)
    -- The yard's line, then its question.
    click(640, 200)
    frames(3)
    click(640, 200)
    frames(30)
    if place == journey.garden then
        key("Up")
        frames(2)
    end
    for _ = 2, place do
        key("Down")
        frames(2)
    end
    key("Enter")
end

--- Passes the floor that the party is on as its stairs would, after a few steps on it: walking
--- whole floors is the dungeon's own play case, and would make this one too long.
function journey.take_stairs()
    local floor, dungeon = journey.var("DungeonFloor"), journey.var("Dungeon")
    check.eventually(function() return top() == "Battle" end, 600)
    frames(60)
    for _, way in ipairs(walker.keys.ways) do
        walker.step(way)
    end
    game(("BTL_SetLatestResult(%d)"):format(NEXT_FLOOR))
    check.eventually(function()
        return journey.var("DungeonFloor") ~= floor or journey.var("Dungeon") ~= dungeon
    end, 600)
end

return journey
