-- args: dungeon
-- options: --seed 4 --no-raster
-- On the hollow's first floor, things used on the creature ahead and what creatures do besides a
-- blow: shrinking dew makes a pebblet a level smaller, and muddle dust muddles it; a burrower's
-- thump calls a capling from across the floor up its tunnel to its side at one go; and a wild
-- glimmoth's wing dust clouds the party's gauges for a few turns.
local check = require "check"
local keep_beside = require "keep_beside"
local ledger = require "ledger"
local mend = require "mend"
local put_beside = require "put_beside"
local taken = require "taken"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local CAPLING, GLIMMOTH, BURROWER, PEBBLET = 130, 160, 150, 170
local SHRINKING_DEW, MUDDLE_DUST = 0x06200442, 0x06200444
local CONFUSION = 0x24000003
-- The burrower thumps the likelier the longer it has stood on the floor, and the friends send it
-- home young: turns enough for the thump to come at every seed.
local CALL_WAITS = 150
-- Maren's level while the wild glimmoth is about, sturdy among the creatures that the tricks
-- before it have left on the floor.
local DUSTED_LEVEL = 8
-- Turns beside wild glimmoths until one has shaken its dust, which its mind weighs among its other
-- deeds, enough for it to come at every seed.
local DUST_WAITS = 120
-- A wild glimmoth stout enough to outlast a blow or two of Maren's friends.
local WILD_GLIMMOTH_LEVEL = 2
-- Frames after each turn, long enough for a blow or a skill to be played out.
local WATCH_FRAMES = 40

local function give(id, count)
    check.equal(game(("_DAT_MakeItem(%d, %d, 0, 0) return DAT_AddItem()"):format(id, count)), true)
end

--- The living units of `id` on the floor, as the radar would show them.
local function units_of(id)
    local found = {}
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id then
            found[#found + 1] = unit
        end
    end
    return found
end

local function has(unit, condition)
    for _, id in ipairs(unit.conditions) do
        if id == condition then
            return true
        end
    end
    return false
end

--- How far apart two spots are, in steps of a king.
local function apart(a, b)
    return math.max(math.abs(a.x - b.x), math.abs(a.z - b.z))
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)

-- Shrinking dew, then muddle dust, on a pebblet of level 2 beside Maren, whom she turns to.
check.equal(put_beside(PEBBLET, 2) ~= 0, true)
frames(10)
key("Tab")
frames(10)
check.equal(units_of(PEBBLET)[1].level, 2)
give(SHRINKING_DEW, 1)
check.equal(walker.screen_free(), true)
check.equal(walker.use_item({SHRINKING_DEW}), true)
frames(60)
screenshot("shrinking_dew.png")
check.equal(units_of(PEBBLET)[1].level, 1)
-- A creature may shake off the dust; a few handfuls muddle it.
local muddled = false
for _ = 1, 4 do
    give(MUDDLE_DUST, 1)
    check.equal(walker.screen_free(), true)
    check.equal(walker.use_item({MUDDLE_DUST}), true)
    frames(60)
    if has(units_of(PEBBLET)[1], CONFUSION) then
        muddled = true
        break
    end
end
screenshot("muddle_dust.png")
check.equal(muddled, true)

-- A step away from the muddled pebblet.
walker.step(walker.keys.ways[1])

-- A capling put across the floor, and a burrower beside Maren: its thump brings the capling to
-- its side in one go, three cells or more, further than a capling walks in a turn. The hollow's
-- first floor has no caplings of its own, so the one put there is the only one on the floor. Her
-- friends strike at both: whenever they have sent one home, another takes its place.
local function capling_across()
    if units_of(CAPLING)[1] then
        return
    end
    -- Three to five cells off, on either side and in the rows beside: the first of them with
    -- ground and nobody on it.
    local x, z = walker.cell()
    for _, dz in ipairs({0, 1, -1}) do
        for _, dx in ipairs({5, 4, 3, -5, -4, -3}) do
            if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, 2, 0, 0, 0)"):format(CAPLING, x + dx,
                z + dz)) ~= 0 then
                return
            end
        end
    end
end
check.equal(units_of(CAPLING)[1], nil)
capling_across()
check.equal(units_of(CAPLING)[1] ~= nil, true)
local called = false
for _ = 1, CALL_WAITS do
    capling_across()
    check.equal(keep_beside(BURROWER, 2) ~= nil, true)
    local before = units_of(CAPLING)[1]
    mend()
    turns.wait(WATCH_FRAMES)
    local after = units_of(CAPLING)[1]
    for _, burrower in ipairs(units_of(BURROWER)) do
        if before and after and apart(before, after) >= 3 and apart(after, burrower) <= 2 then
            called = true
        end
    end
    if called then
        break
    end
end
screenshot("tunnel_call.png")
check.equal(called, true)

-- Last, a wild glimmoth beside Maren: she waits beside it until its wing dust clouds her gauges.
-- Her own glimmoth fights at her side but keeps its dust from its party, so only the wild one's
-- may cloud them; when her friends have sent the wild one home, another takes its place.

--- A wild glimmoth beside Maren, put on a free cell beside her when none stands there.
local function wild_glimmoth_beside()
    if keep_beside.beside(GLIMMOTH) then
        return true
    end
    local x, z = walker.cell()
    for _, way in ipairs({{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) do
        if not taken(x + way[1], z + way[2]) and
            put_beside(GLIMMOTH, WILD_GLIMMOTH_LEVEL, false, {way}) ~= 0 then
            frames(10)
            return true
        end
    end
    return false
end

--- Who the log tells clouded the party's eyes: the names as coloured, the party's own or a
--- foe's.
local function dusted_by()
    local own, wild = false, false
    for _, line in ipairs(battle_log()) do
        if line:find("clouds the party's eyes", 1, true) then
            own = own or line:find("[80ffff]Glimmoth", 1, true) ~= nil
            wild = wild or line:find("[ff8000]Glimmoth", 1, true) ~= nil
        end
    end
    return own, wild
end

--- Keeps Maren on her feet through a watch: a tonic when the gauges show her low; while the dust
--- clouds them she cannot tell, and is rested instead.
local function keep_up()
    if gauges() then
        mend()
    else
        worn.rest(DUSTED_LEVEL)
    end
end

worn.rest(DUSTED_LEVEL)
local clouded = false
for _ = 1, DUST_WAITS do
    check.equal(wild_glimmoth_beside(), true)
    keep_up()
    turns.wait(WATCH_FRAMES)
    if floor_map().clouded_turns > 0 then
        clouded = true
        break
    end
end
check.equal(clouded, true)
-- The log tells of it once the dust has been shaken out.
check.eventually(function()
    frames(10)
    return select(2, dusted_by())
end, 30)
screenshot("wing_dust.png")
check.equal(dusted_by(), false)
-- A few turns on the gauges are clear again; a wait that comes while a turn is still being
-- played out passes none.
check.eventually(function()
    keep_up()
    turns.wait(WATCH_FRAMES)
    return floor_map().clouded_turns == 0
end, 30)
screenshot("wing_dust_gone.png")
