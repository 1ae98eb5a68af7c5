-- What the scripts of one whole game share: local journey = require "journey"
local check = require "check"
local walker = require "walker"

local journey = {}

-- The save slots of the journey, and the folder they lie in.
journey.story_slot, journey.camp_slot, journey.battle_slot = 1, 2, 3
local SAVES = "user/documents/TarkelWorks/wendrel_4/save/"

-- The window menu's command that saves into slot N is this and N.
local SAVE_INTO_SLOT = 40400
-- Frames that one floor may take the walker, and descents at most before the game is lost.
local FLOOR_FRAMES = 60 * 60 * 20
local DESCENTS = 4

-- The places of the yard's question: the seven of the camp, then the hollow and the vault.
journey.hollow, journey.vault = 8, 9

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
    for _ = 2, place do
        key("Down")
        frames(2)
    end
    key("Enter")
end

--- Walks the floors of the dungeon that the party is in until it has left it. Answers true when
--- it went on to its end (`ended()` holds), false when the party was beaten or walked out.
function journey.walk_dungeon(ended)
    check.eventually(function() return top() == "Battle" end, 600)
    while journey.var("DungeonFloor") ~= 0 and top() == "Battle" do
        local floor = journey.var("DungeonFloor")
        local outcome = walker.explore_floor(FLOOR_FRAMES)
        print(("%s floor %d: %s"):format(journey.var("Dungeon") == 1 and "hollow" or "vault", floor,
            outcome))
        check.equal(outcome ~= "stuck", true)
        frames(30)
    end
    check.eventually(function() return top() ~= "Battle" end, 600)
    return ended()
end

--- Goes down into `place` from the camp fire until its end is reached, back at the fire after
--- each defeat.
function journey.clear(place, ended)
    for _ = 1, DESCENTS do
        journey.leave_fire_for(place)
        if journey.walk_dungeon(ended) then
            return
        end
        -- Beaten: the friends wake by the fire, after a line or two.
        journey.read_until(function() return top() == "Camp" end)
    end
    error("the dungeon was not cleared")
end

return journey
