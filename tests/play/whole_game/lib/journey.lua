-- What the scripts of one whole game share: local journey = require "journey"
local check = require "check"
local repertoire = require "repertoire"
local walker = require "walker"
local screen = require "screen"
local slot_files = require "slot_files"
local yard = require "yard"

local journey = {}

-- The friends fight with all they know: the leader's skills, the calls and wishes, and the things
-- they find.
walker.versatile = true

--- Prints what the walker used in this process's battles.
journey.print_tally = repertoire.print_tally

-- The save slots of the journey, and the folder they lie in.
journey.story_slot, journey.camp_slot, journey.battle_slot = 1, 2, 3
local SAVES = "user/documents/TarkelWorks/wendrel_4/save/"

-- The window menu's command that saves into slot N is this and N.
local SAVE_INTO_SLOT = 40400
-- Frames that a floor may take to walk, at most.
local FLOOR_FRAMES = 60 * 60 * 20
-- The walk goes for every foe that it can reach before it takes the stairs: the party grows by
-- its own battles.
local HUNT = math.huge
-- Below this share of the leader's life, in the owl's nest, the leader drinks from the bag.
local BOSS_HURT = 0.6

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
journey.choose_slot = slot_files.choose

--- On the title, loads `slot` from its load screen.
function journey.load_from_title(slot)
    check.eventually(function() return top() == "Title" end)
    frames(120)
    screen.point(640, 482)
    frames(5)
    screen.click(640, 482) -- Load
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

--- At the yard's question (or the story's line before it), takes `place`.
function journey.go_to(place)
    frames(30)
    yard.turn_line()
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

--- From the camp fire's menu, leaves it and goes to `place` of the yard's question.
function journey.leave_fire_for(place)
    check.eventually(function() return top() == "Camp" end)
    frames(20)
    key("Space")
    check.eventually(function() return top() == "Script" end)
    journey.go_to(place)
end

--- Walks down the dungeon that the party has gone into by the keys, each floor to its stairs,
--- fighting the foes near the way. Answers "there" on reaching floor `stop_at`, "left" when the
--- party came out at the bottom, and else how its last floor ended ("lost", "stuck").
function journey.descend(stop_at)
    return walker.descend(stop_at, FLOOR_FRAMES, {hunt = HUNT})
end

--- Fights on the nest until its boss has fallen and the party has left it, or `limit` frames
--- have gone by. The owl can take nearly half of the leader's life in one turn, so the leader
--- drinks from the bag while it still has more than that.
function journey.fight_boss(limit)
    return walker.fight_boss(limit, {hunt = HUNT, hurt = BOSS_HURT})
end

return journey
