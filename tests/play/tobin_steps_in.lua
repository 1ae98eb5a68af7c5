-- args: dungeon
-- options: --seed 10 --no-raster
-- Tobin steps in beside Maren with what the two have learned together, each at its moment: a
-- crust as she grows hungry, his wick when her MP runs out, a warning and a cheer as she comes up
-- to a creature, his bun in a pinch, a deep breath when she is hurt, his apron turning a blow aside, a
-- shake out of the poison that her thistle vest bristles at, and a catch from a blow that would
-- have sent her home. Each works by chance, so
-- each moment comes again until the battle's log tells that he stepped in.
local battle_menu = require "battle_menu"
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local walker = require "walker"

local LEVEL = 5
local MAREN, CAPLING, FLITTER, PEBBLET = 10, 130, 140, 170
local THISTLE_VEST = 0x030004C2
-- Of an item made for the bag: known for what it is.
local APPRAISED = 0x010
local SPARK = 0x10000002
local FOCUS, HOLD = 0x24000015, 0x24000007
local WATCH_FRAMES = 90
-- Steps up to the pebblet, enough for two calls that each come one time in ten to have come at
-- any seed (at 150 tries one of them stays away less than once in a million runs).
local APPROACHES = 150
-- The ways of the walker's keys, as cells.
local WAYS = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}

--- Maren at the case's level with a share of her health, MP and hunger.
local function refresh(hp, mp, hunger)
    game(("_BTL_TestStatus(%d, %f, %d, 0, 0, 0, %d, 1, 1.0)"):format(LEVEL, hp, mp, hunger))
end

--- Plays `moment` up to `tries` times, until the log tells `words` once more than before; then
--- the screenshot `shot`.
local function until_told(words, tries, moment, shot)
    local before = told(words)
    for try = 1, tries do
        moment(try)
        if told(words) > before then
            screenshot(shot)
            return try
        end
    end
end

--- A creature of `id` beside Maren, put there again when the glimmoth has sent the last one
--- home.
local function foe_beside(id)
    local x, z = walker.cell()
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and math.abs(unit.x - x) + math.abs(unit.z - z) == 1 then
            return
        end
    end
    put_beside(id, LEVEL + 3)
    frames(10)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
refresh(1.0, 12, 100)
frames(10)

local found = {}

-- Walking on at a point above the peckish mark: he shares his crust, and the hunger is up again.
found.crust = until_told("Tobin steps in with Crust Share!", 6, function()
    refresh(1.0, 12, 21)
    for _ = 1, 60 do
        turns.wait(4)
        if select(3, gauges()) <= 20 or told("Crust Share") > 0 then
            break
        end
    end
    frames(WATCH_FRAMES)
end, "crust_share.png")
check.equal(found.crust ~= nil, true)
check.equal(select(3, gauges()) >= 35, true)

-- A Spark that spends her last MP: his wick gives four back.
found.wick = until_told("Tobin steps in with Spare Wick!", 6, function()
    refresh(1.0, 2, 100)
    frames(5)
    battle_menu.choose(battle_menu.skills)
    battle_menu.go_to_skill(SPARK)
    key("Enter")
    -- His answer comes once the spell has been played out.
    frames(240)
end, "spare_wick.png")
check.equal(found.wick ~= nil, true)
check.equal(select(2, skills()), 4)

-- In the thistle vest, beside a flitter whose nip poisons: the vest bristles (her guard rises),
-- and he shakes the poison out of her. Then the vest comes off again.
check.equal(game(("_DAT_MakeItem(%d, 1, 0, %d) local added = DAT_AddItem() DAT_FindItem() "
                 .. "return added and DAT_Equip(%d) and DAT_GetSelectItemOwner()")
                    :format(THISTLE_VEST, APPRAISED, MAREN)), MAREN)
found.shake = until_told("Tobin steps in with Shake It Off!", 150, function()
    foe_beside(FLITTER)
    refresh(1.0, 12, 100)
    turns.wait(WATCH_FRAMES)
end, "shake_it_off.png")
check.equal(found.shake ~= nil, true)
for position, entry in ipairs(items("bag")) do
    if entry.id == THISTLE_VEST then
        check.equal(game(("DAT_SelectItem(%d) local off = DAT_Unequip() DAT_UnselectItem() "
                         .. "return off"):format(position)), true)
    end
end

-- A pebblet two cells off: she steps up to it, and he calls out and cheers her on; she steps
-- back and up again until both have come. A call comes by chance, one approach in ten, so there
-- are many tries. A pebblet comes after her, and one that stands at her side is no pebblet to step
-- up to: each approach is made over a free cell to a pebblet two cells off, put there when none
-- stands there. Held by a flitter, or hemmed in by the walls and those who came up to her, she
-- strikes at what stands beside her until she is free to step.

--- The way to a pebblet two cells off Maren over a free cell of ground, with no stairs there or
--- behind her to step back onto: the way to one that stands there, else that of a cell where a
--- new one is put; nil when no way is so free.
local function pebblet_ahead()
    local map = floor_map(true)
    local ground, taken, stairs, pebblets = {}, {}, {}, {}
    for _, spot in ipairs(map.open) do
        ground[spot.x .. "," .. spot.z] = true
    end
    for _, spot in ipairs(map.stairs) do
        stairs[spot.x .. "," .. spot.z] = true
    end
    for _, unit in ipairs(map.units) do
        for dx = 0, math.max(unit.size, 1) - 1 do
            for dz = 0, math.max(unit.size, 1) - 1 do
                taken[(unit.x + dx) .. "," .. (unit.z + dz)] = true
            end
        end
        if unit.id == PEBBLET then
            pebblets[unit.x .. "," .. unit.z] = true
        end
    end
    local x, z = walker.cell()
    local function cell(dx, dz)
        return (x + dx) .. "," .. (z + dz)
    end
    local open_ways = {}
    for index, offset in ipairs(WAYS) do
        local dx, dz = offset[1], offset[2]
        if ground[cell(dx, dz)] and not taken[cell(dx, dz)] and not stairs[cell(dx, dz)] and
            not stairs[cell(-dx, -dz)] then
            if pebblets[cell(2 * dx, 2 * dz)] then
                return index
            end
            open_ways[#open_ways + 1] = index
        end
    end
    for _, index in ipairs(open_ways) do
        local offset = WAYS[index]
        if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(PEBBLET,
            x + 2 * offset[1], z + 2 * offset[2], LEVEL)) ~= 0 then
            return index
        end
    end
end

local stepped, held, hemmed = 0, 0, 0
for _ = 1, APPROACHES do
    -- The pebblet may come up to her first, and the calls with it: she steps up once at least.
    if stepped > 0 and told("Tobin steps in with Heads Up!") > 0 and
        told("Tobin steps in with Go On!") > 0 then
        break
    end
    refresh(1.0, 12, 100)
    local holding = check.has(floor_map().conditions, HOLD)
    local way = not holding and pebblet_ahead()
    if way then
        if walker.step(walker.keys.ways[way]) then
            stepped = stepped + 1
        end
        frames(20)
        screenshot("stepped_up.png")
        frames(WATCH_FRAMES - 20)
        walker.step(walker.keys.ways[(way + 1) % 4 + 1])
    else
        held, hemmed = held + (holding and 1 or 0), hemmed + (holding and 0 or 1)
        key(walker.keys.attack)
        frames(WATCH_FRAMES)
        key("Tab")
    end
    frames(WATCH_FRAMES)
end
print(("Maren stepped up to a pebblet %d times, held %d turns and hemmed in %d"):format(stepped,
    held, hemmed))
check.equal(stepped > 0, true)
check.equal(told("Tobin steps in with Heads Up!") > 0, true)
check.equal(told("Tobin steps in with Go On!") > 0, true)
local conditions = select(5, gauges())
check.equal(check.has(conditions, FOCUS), true)

-- The pebblets that came after her are sent home by her blows, so that the capling's blows alone
-- bring her to a pinch.
local PEBBLET_BLOWS = 80
for _ = 1, PEBBLET_BLOWS do
    local left = false
    for _, unit in ipairs(floor_map().units) do
        left = left or unit.id == PEBBLET
    end
    if not left then
        break
    end
    refresh(1.0, 12, 100)
    key("Tab")
    frames(10)
    key(walker.keys.attack)
    frames(WATCH_FRAMES)
end

-- A capling beside her: struck in a pinch she gets his bun; hurt, she breathes in with him;
-- and now and then his apron turns the blow aside.
found.bun = until_told("Tobin steps in with Spare Bun!", 30, function()
    foe_beside(CAPLING)
    refresh(0.2, 12, 100)
    turns.wait(WATCH_FRAMES)
end, "spare_bun.png")
check.equal(found.bun ~= nil, true)
for _ = 1, 250 do
    if told("Deep Breath!") > 0 and told("turns the blow aside") > 0 then
        break
    end
    foe_beside(CAPLING)
    refresh(1.0, 12, 100)
    turns.wait(WATCH_FRAMES)
end
check.equal(told("Tobin steps in with Deep Breath!") > 0, true)
check.equal(told("Tobin steps in and turns the blow aside!") > 0, true)


-- On her last HP, a blow that would send her home is caught one time in five: she stands on, and
-- he patches her up. A blow that is not caught sends her to Granny Orla's fire; she goes down
-- again, and the capling is put beside her on the new floor. At some seeds a long run of falls
-- comes before a catch (thirty-three at the longest seen), so the step allows a hundred and
-- fifty. Each floor keeps a log of its own, so each turn is judged by what it added.
local CATCH_TRIES, CATCH_FALLS = 1500, 150
local falls = 0
for try = 1, CATCH_TRIES do
    foe_beside(CAPLING)
    refresh(0.001, 12, 100)
    local before = told("Tobin steps in with Caught You!")
    turns.wait(WATCH_FRAMES)
    local standing = game("return BTL_IsPlayerAlive()")
    if standing and told("Tobin steps in with Caught You!") > before then
        found.catch = try
        screenshot("caught_you.png")
        break
    end
    if not standing then
        falls = falls + 1
        if falls > CATCH_FALLS then
            break
        end
        check.eventually(function()
            key("Enter")
            return top() == "Battle" and game("return BTL_IsPlayerAlive()")
        end, 1200)
        frames(60)
    end
end
check.equal(found.catch ~= nil, true)
check.equal(top(), "Battle")
check.equal((gauges() or 0) >= 1, true)
print(("Maren fell %d times before a blow was caught"):format(falls))

for name, try in pairs(found) do
    print(("%s: Tobin stepped in at try %d"):format(name, try))
end
screenshot("tobin_steps_in.png")
