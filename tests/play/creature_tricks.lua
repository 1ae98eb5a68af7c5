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
local told = require "told"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local CAPLING, GLIMMOTH, BURROWER, PEBBLET = 130, 160, 150, 170
local SHRINKING_DEW, MUDDLE_DUST = 0x06200442, 0x06200444
local CONFUSION = 0x24000003
-- The burrower thumps the likelier the longer it has stood on the floor, and the friends send it
-- home young: turns enough for the thump to come at every seed.
local CALL_WAITS = 150
-- Cells from Maren within which the capling is too near for a call to bring it three cells.
local NEAR_CAPLING = 5
-- Maren's level through the long watches, sturdy among the burrowers that gather beside her and
-- the creatures that the tricks before have left on the floor.
local STURDY_LEVEL = 8
-- Turns beside wild glimmoths until one has shaken its dust, which its mind weighs among its other
-- deeds, enough for it to come at every seed.
local DUST_WAITS = 120
-- Steps at most into the room nearest Maren, before the glimmoth is put beside her.
local ROOM_STEPS = 30
-- A wild glimmoth stout enough to outlast a blow or two of Maren's friends.
local WILD_GLIMMOTH_LEVEL = 2
-- Frames after each turn, long enough for a blow or a skill to be played out.
local WATCH_FRAMES = 40

local function give(id, count)
    check.equal(game(("_DAT_MakeItem(%d, %d, 0, 0) return DAT_AddItem()"):format(id, count)), true)
end

--- Waits until Maren has the screen: a turn may still be played out, or a counter blow.
local function free_screen()
    check.eventually(walker.screen_free, 20)
end

--- Passes a turn once the screen is Maren's, and watches it play out: a wait that comes while
--- the last turn is still being played out passes none.
local function pass_turn()
    free_screen()
    turns.wait(WATCH_FRAMES)
end

--- Hemmed in by the creatures that have come up to her, Maren turns to one of them and strikes
--- at it, to make room beside her.
local function make_room()
    free_screen()
    key(walker.keys.look)
    frames(10)
    key(walker.keys.attack)
    frames(WATCH_FRAMES)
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
free_screen()
check.equal(walker.use_item({SHRINKING_DEW}), true)
frames(60)
screenshot("shrinking_dew.png")
check.equal(units_of(PEBBLET)[1].level, 1)
-- A creature may shake off the dust; a few handfuls muddle it.
local muddled = false
for _ = 1, 4 do
    -- Her friends may have sent the pebblet home: another comes beside her.
    if not units_of(PEBBLET)[1] then
        check.equal(put_beside(PEBBLET, 1) ~= 0, true)
        frames(10)
        key(walker.keys.look)
        frames(10)
    end
    give(MUDDLE_DUST, 1)
    free_screen()
    check.equal(walker.use_item({MUDDLE_DUST}), true)
    frames(60)
    local pebblet = units_of(PEBBLET)[1]
    if pebblet and has(pebblet, CONFUSION) then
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
-- first floor has no caplings of its own, so the one put there is the only one on the floor, and
-- the one that the thump calls. Her friends strike at both: whenever they have sent one home,
-- another takes its place.

--- A capling on the free ground furthest from Maren, unless one is on the floor already.
local function capling_across()
    if units_of(CAPLING)[1] then
        return
    end
    local x, z = walker.cell()
    local here = {x = x, z = z}
    local cells = floor_map(true).open
    table.sort(cells, function(a, b) return apart(a, here) > apart(b, here) end)
    for _, cell in ipairs(cells) do
        if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, 2, 0, 0, 0)"):format(CAPLING, cell.x,
            cell.z)) ~= 0 then
            return
        end
    end
end

--- Whether the capling stands too near Maren for a call to show.
local function capling_near()
    local capling = units_of(CAPLING)[1]
    local x, z = walker.cell()
    return capling ~= nil and apart(capling, {x = x, z = z}) <= NEAR_CAPLING
end

check.equal(units_of(CAPLING)[1], nil)
worn.rest(STURDY_LEVEL)
capling_across()
check.equal(units_of(CAPLING)[1] ~= nil, true)
local called, clearing = false, false
for _ = 1, CALL_WAITS do
    capling_across()
    -- A burrower thumps only once, and a capling that has come near cannot show a call: when a
    -- call came too near to show, or the capling has walked up, Maren strikes at whoever stands
    -- beside her until the capling and the burrowers there have been sent home.
    clearing = clearing or capling_near()
    if clearing and (capling_near() or keep_beside.beside(BURROWER)) then
        mend()
        make_room()
    elseif keep_beside(BURROWER, 2) then
        clearing = false
        local before, calls = units_of(CAPLING)[1], told("Capling gathers round Burrower")
        mend()
        pass_turn()
        local after = units_of(CAPLING)[1]
        for _, burrower in ipairs(units_of(BURROWER)) do
            if before and after and apart(before, after) >= 3 and apart(after, burrower) <= 2 then
                called = true
            end
        end
        if called then
            break
        end
        clearing = told("Capling gathers round Burrower") > calls
    else
        make_room()
    end
end
screenshot("tunnel_call.png")
check.equal(called, true)

-- Last, a wild glimmoth beside Maren: she waits beside it until its wing dust clouds her gauges.
-- Her own glimmoth fights at her side but keeps its dust from its party, so only the wild one's
-- may cloud them; when her friends have sent the wild one home, another takes its place.

--- A wild glimmoth beside Maren, put on a free cell beside her when none stands there; false
--- when every cell beside her is taken.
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
        worn.rest(STURDY_LEVEL)
    end
end

--- Whether every cell round (x, z) is ground: a cell inside a room, off the corridors.
local function in_room(ground, x, z)
    for dx = -1, 1 do
        for dz = -1, 1 do
            if not ground[(x + dx) .. "," .. (z + dz)] then
                return false
            end
        end
    end
    return true
end

-- A glimmoth in a room does not shake its dust at whoever stands in a corridor's mouth: Maren
-- walks into the room nearest her first.
local ground, rooms = {}, {}
for _, cell in ipairs(floor_map(true).open) do
    ground[cell.x .. "," .. cell.z] = true
end
for _, cell in ipairs(floor_map(true).open) do
    if in_room(ground, cell.x, cell.z) then
        rooms[#rooms + 1] = cell
    end
end
do
    local x, z = walker.cell()
    local here = {x = x, z = z}
    table.sort(rooms, function(a, b) return apart(a, here) < apart(b, here) end)
end
for _ = 1, ROOM_STEPS do
    local x, z = walker.cell()
    if in_room(ground, x, z) or not rooms[1] then
        break
    end
    free_screen()
    local way = walker.way_to(rooms[1].x, rooms[1].z)
    if not way or not walker.step(walker.keys.ways[way]) then
        make_room()
    end
end

worn.rest(STURDY_LEVEL)
local clouded = false
for _ = 1, DUST_WAITS do
    keep_up()
    if wild_glimmoth_beside() then
        pass_turn()
    else
        make_room()
    end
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
-- A few turns on the gauges are clear again.
check.eventually(function()
    keep_up()
    pass_turn()
    return floor_map().clouded_turns == 0
end, 30)
screenshot("wing_dust_gone.png")
