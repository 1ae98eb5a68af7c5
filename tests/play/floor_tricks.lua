-- args: dungeon
-- options: --seed 2 --no-raster
-- The floor's tricks on the hollow's first floor, each laid where the party has just stood and
-- stepped on again: wet moss shakes things out of the bag, a gust tugs off the cloak, brambles
-- snag the sword out of the hand, spores make the party hungrier or make it forget what a thing
-- is, embers char a medicine, sap curses a worn piece, a bell rouses the floor until the calm
-- bell is rung, and a mist makes the party forget the traps it had found, until the sweeping
-- breeze blows every trap away.
local check = require "check"
local ledger = require "ledger"
local turns = require "turns"
local trap_steps = require "trap_steps"
local walker = require "walker"

local MAREN = 10
local ALARM_BELL, FORGETFUL_MIST, SLIPPERY_MOSS, TUGGING_GUST = 1125, 1126, 1127, 1128
local SNAGGING_BRAMBLES, RUMBLING_SPORES, MUDDLING_SPORES = 1129, 1130, 1131
local EMBER_VENT, STICKY_SAP = 1132, 1133
local CALM_BELL, SWEEPING_BREEZE = 0x06200440, 0x06200443
local WOODEN_SWORD, WOOL_CLOAK = 0x02000001, 0x03000001
local BUN, TONIC = 0x06000001, 0x06100001
-- Tries at most on a trap: now and then one is stepped on without going off, and some work only
-- by chance.
local TRIES = 8

--- Lays a trap of `id` where the party stands, steps off and back onto it, and lets it play out.
local function lay_and_step_in(id)
    trap_steps.lay_and_step_in(id)
    frames(90)
end

--- Steps into traps of `id` until `sprung` answers true, taking a screenshot named `shot`.
local function spring(id, shot, sprung)
    for _ = 1, TRIES do
        local before = sprung()
        lay_and_step_in(id)
        if before() then
            screenshot(shot)
            trap_steps.step_off()
            return
        end
        trap_steps.step_off()
    end
    error(("trap %d never did its work"):format(id))
end

local function give(id, count)
    check.equal(game(("_DAT_MakeItem(%d, %d, 0, 0) return DAT_AddItem()"):format(id, count)), true)
end

--- The bag's first entry of `id`, and its place in the bag.
local function entry_of(id)
    for position, entry in ipairs(ledger.entries("bag")) do
        if entry.id == id then
            return entry, position
        end
    end
end

local function wear(id)
    local _, position = entry_of(id)
    check.equal(game(("DAT_SelectItem(%d) local worn = DAT_Equip(%d) DAT_UnselectItem() "
        .. "return worn"):format(position, MAREN)), true)
end

local function worn(id)
    local entry = entry_of(id)
    return entry ~= nil and entry.owner ~= 0
end

local function cursed(entry)
    return math.floor(entry.flags / 32) % 2 == 1
end

local function appraised(entry)
    return math.floor(entry.flags / 8) % 4 >= 2
end

--- Whether the battle log, from line `from` on, has a line saying `what`.
--- Whether a line logged after the first `from` holds `what`, as read (without the colours of the
--- names and the marks of the items); a pattern when `pattern` is set.
local function logged_since(from, what, pattern)
    local lines = battle_log() or {}
    for i = from + 1, #lines do
        if lines[i]:gsub("%[%x*%]", ""):gsub("{%x+}", ""):find(what, 1, not pattern) then
            return true
        end
    end
    return false
end

local function hidden_traps()
    local count = 0
    for _, trap in ipairs(floor_map().traps) do
        count = count + (trap.hidden and 1 or 0)
    end
    return count
end

check.eventually(function() return top() == "Battle" end, 600)
check.equal(walker.floor(), 1)
frames(60)
give(BUN, 3)
give(WOOL_CLOAK, 1)
give(WOODEN_SWORD, 1)
wear(WOOL_CLOAK)
wear(WOODEN_SWORD)

spring(SLIPPERY_MOSS, "slippery_moss.png", function()
    local pieces = turns.bag_pieces()
    return function() return turns.bag_pieces() < pieces end
end)

if not worn(WOOL_CLOAK) then
    wear(WOOL_CLOAK)
end
local logged = #(battle_log() or {})
spring(TUGGING_GUST, "tugging_gust.png", function()
    return function() return entry_of(WOOL_CLOAK) ~= nil and not worn(WOOL_CLOAK) end
end)
-- A worn piece never leaves the party without a word in the log.
check.equal(logged_since(logged, "comes off!"), true)

-- The brambles leave the sword at the party's feet, or beside them, and the log names the sword
-- (by the name it has while unknown) and nobody else.
spring(SNAGGING_BRAMBLES, "snagging_brambles.png", function()
    if not worn(WOODEN_SWORD) and entry_of(WOODEN_SWORD) then
        wear(WOODEN_SWORD)
    end
    return function() return not worn(WOODEN_SWORD) end
end)
check.equal(logged_since(logged, "^Unknown Blade falls to the floor!$", true), true)

spring(RUMBLING_SPORES, "rumbling_spores.png", function()
    local _, _, hunger = gauges()
    -- A step costs a little hunger by itself; the spores take fifteen.
    return function() return select(3, gauges()) <= hunger - 10 end
end)

-- Medicine to char, in case the moss shook the first out of the bag.
give(TONIC, 3)
spring(EMBER_VENT, "ember_vent.png", function()
    local tonics = ledger.count("bag")[TONIC] or 0
    return function() return (ledger.count("bag")[TONIC] or 0) < tonics end
end)

wear(WOOL_CLOAK)
spring(STICKY_SAP, "sticky_sap.png", function()
    return function()
        local entry = entry_of(WOOL_CLOAK)
        return entry ~= nil and entry.owner ~= 0 and cursed(entry)
    end
end)

-- A sword and tonics that have been looked over (appraised, the flag 16): the spores make one or
-- two of them strange again.
for _, id in ipairs({WOODEN_SWORD, TONIC}) do
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 16) return DAT_AddItem()"):format(id)), true)
end
spring(MUDDLING_SPORES, "muddling_spores.png", function()
    local known = 0
    for _, entry in ipairs(ledger.entries("bag")) do
        known = known + (appraised(entry) and 1 or 0)
    end
    return function()
        local now = 0
        for _, entry in ipairs(ledger.entries("bag")) do
            now = now + (appraised(entry) and 1 or 0)
        end
        return now < known
    end
end)

-- The bell rouses the floor for fifteen turns; the calm bell ends it at once.
spring(ALARM_BELL, "alarm_bell.png", function()
    return function() return floor_map().alarm_turns > 0 end
end)
give(CALM_BELL, 1)
check.equal(walker.screen_free(), true)
check.equal(walker.use_item({CALM_BELL}), true)
frames(60)
check.equal(floor_map().alarm_turns, 0)
screenshot("calm_bell.png")

-- Every trap sprung so far lies in view; the mist hides them again, but the one it came from.
spring(FORGETFUL_MIST, "forgetful_mist.png", function()
    local hidden = hidden_traps()
    return function() return hidden_traps() > hidden + 1 end
end)

check.equal(#floor_map().traps > 0, true)
give(SWEEPING_BREEZE, 1)
check.equal(walker.screen_free(), true)
check.equal(walker.use_item({SWEEPING_BREEZE}), true)
frames(60)
screenshot("sweeping_breeze.png")
check.equal(#floor_map().traps, 0)
