-- A monkey in Granny Orla's yard: random keys in the stall, at the polishing bench, at the chest
-- and at the parcel shelf, a few thousand frames in all. After every deed the party's goods are
-- counted: the chest and the parcels never make or lose a piece, the bench takes coins for its
-- polish, and where goods are bought or sold (the stall, and the bench's sell menu) coins and goods
-- change together, each piece of an item at one price.
local check = require "check"
local ledger = require "ledger"
local yard = require "yard"

local TOTAL_FRAMES = 4000
local TAPS = {
    "Enter", "Enter", "Escape", "Space", "Up", "Down", "Down", "Left", "Right", "PageUp",
    "PageDown", "Home", "End", "Tab", "1", "2", "3", "Y", "N",
}
local PLACES = {yard.stall, yard.bench, yard.chest, yard.parcels}
-- The stall's buns, by their id in the item table.
local BUN = 0x06000001

--- The change of each id's pieces from `before` to `after`, over all the lists.
local function changes(before, after)
    local a, b = ledger.total(before), ledger.total(after)
    local changed = {}
    for id, count in pairs(b) do
        if count ~= (a[id] or 0) then
            changed[id] = count - (a[id] or 0)
        end
    end
    for id, count in pairs(a) do
        if b[id] == nil then
            changed[id] = -count
        end
    end
    return changed
end

local function describe(changed)
    local parts = {}
    for id, delta in pairs(changed) do
        parts[#parts + 1] = ("%d:%+d"):format(id, delta)
    end
    return table.concat(parts, " ")
end

-- What one piece of an id was seen to cost at the stall, and to fetch.
local paid, fetched = {}, {}

--- Whether a change is a trade at the prices seen before: coins go for pieces that come, or come
--- for pieces that go.
local function fair_trade(changed, coins)
    local id, delta = next(changed)
    if id == nil then
        -- Coins alone go only for a shelf, which enlarges the chest instead of being carried.
        return coins <= 0
    end
    if next(changed, id) ~= nil or coins == 0 or coins % delta ~= 0 then
        return false
    end
    local each = -coins / delta
    local seen = delta > 0 and paid or fetched
    if each <= 0 then
        return false
    end
    seen[id] = seen[id] or each
    return seen[id] == each
end

-- How many deeds moved goods in or between the lists.
local deals = 0

local function check_deed(place, before, after)
    local changed = changes(before, after)
    local coins = after.money - before.money
    for _, list in ipairs({"bag", "storage", "parcels"}) do
        if next(changes({bag = {}, storage = {}, parcels = {}, [list] = before[list]},
                        {bag = {}, storage = {}, parcels = {}, [list] = after[list]})) ~= nil then
            deals = deals + 1
            break
        end
    end
    local fine
    if place == yard.stall then
        fine = fair_trade(changed, coins)
    elseif place == yard.bench then
        fine = next(changed) == nil and coins <= 0 or coins > 0 and fair_trade(changed, coins)
    else
        fine = next(changed) == nil and coins == 0
    end
    if not fine then
        screenshot("unfair.png")
        error(("at place %d the coins changed by %d and the goods by %s"):format(place, coins,
            describe(changed)), 2)
    end
end

return function(seed)
    math.randomseed(seed)
    yard.wait_for_camp()
    -- Room in the chest, and a parcel to pick up.
    game("DAT_SetStorageLimit(6)")
    check.equal(game(("_DAT_MakeItem(%d, 3, 0, 0) return DAT_AddDelivery()"):format(BUN)), true)
    key("Space")
    check.eventually(function() return top() == "Script" end)
    local spent = 0
    while spent < TOTAL_FRAMES do
        local place = PLACES[math.random(#PLACES)]
        yard.go(place)
        while top() == "Camp" and spent < TOTAL_FRAMES do
            local before = ledger.take()
            key(TAPS[math.random(#TAPS)])
            local wait = math.random(1, 8)
            frames(wait)
            spent = spent + 2 + wait
            check_deed(place, before, ledger.take())
        end
        -- Out of the place, or out of time: nothing of the camp may be left.
        while top() == "Camp" do
            key("Escape")
            frames(4)
        end
        check.eventually(function() return top() == "Script" end)
        check.equal(camp_nodes(), 0)
    end
    screenshot(("camp_monkey_%d.png"):format(seed))
    print(("%d frames in the yard, %d deals, the goods as the prices say"):format(spent, deals))
end
