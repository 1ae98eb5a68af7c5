-- A monkey in Granny Orla's yard: random keys in the stall, at the polishing bench, at the chest,
-- at the parcel shelf and in the barn, a few thousand frames in all, in a new game as a player has
-- it: a small chest, and the parcel from home on the shelf. After every deed the party's goods are
-- counted: the chest and the parcels never make or lose a piece, the bench takes coins for its
-- polish and the barn for its training, where goods are bought or sold (the stall, and the bench's
-- sell menu) coins and goods change together, each piece of an item at one price, and a tool used
-- from the belongings is spent alone. The number keys put what is under the cursor on a shortcut.
local check = require "check"
local ledger = require "ledger"
local yard = require "yard"

local TOTAL_FRAMES = 12000
local TAPS = {
    "Enter", "Enter", "Escape", "Space", "Up", "Down", "Down", "Left", "Right", "PageUp",
    "PageDown", "Home", "End", "Tab", "1", "2", "3", "5", "0", "Y", "N",
}
local PLACES = {yard.stall, yard.bench, yard.chest, yard.parcels, yard.barn}
-- The tools that work on another item in the yard, by their ids in the item table: the
-- whetstone and the keen ribbon.
local TOOLS = {[0x06200380] = true, [0x06200382] = true}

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

-- How many deeds moved goods in or between the lists, and how many spent a tool.
local deals, tools_used = 0, 0

--- Whether a change is one tool's piece spent on another item, for no coins.
local function tool_spent(changed, coins)
    local id, delta = next(changed)
    if id == nil or next(changed, id) ~= nil or coins ~= 0 then
        return false
    end
    return TOOLS[id] == true and delta == -1
end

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
    if tool_spent(changed, coins) then
        tools_used = tools_used + 1
        fine = true
    elseif place == yard.stall then
        fine = fair_trade(changed, coins)
    elseif place == yard.bench then
        fine = next(changed) == nil and coins <= 0 or coins > 0 and fair_trade(changed, coins)
    elseif place == yard.barn then
        fine = next(changed) == nil and coins <= 0
    else
        fine = next(changed) == nil and coins == 0
    end
    if not fine then
        screenshot("unfair.png")
        error(("at place %d the coins changed by %d and the goods by %s"):format(place, coins,
            describe(changed)), 2)
    end
end

--- An errand by keys before the monkey starts: a wooden sword, a whetstone and a keen ribbon from
--- the stall, so that the belongings hold something for the tools to work on.
local function buy_tools()
    yard.go(yard.stall)
    yard.press("Enter")       -- Buy
    yard.press("Enter")       -- the sword, first of the goods
    yard.press("Enter")
    -- The goods stand in the order of their kinds: the second page ends with the whetstone, a row
    -- up from its first, and the third begins with the ribbon.
    for _, place in ipairs({{pages = 1, up = 1}, {pages = 2, up = 0}}) do
        yard.press("Escape")
        yard.press("Enter")
        yard.press("Right", place.pages)
        if place.up > 0 then
            yard.press("Up", place.up)
        end
        yard.press("Enter")
        yard.press("Enter")
    end
    yard.press("Escape")
    yard.leave()
    local bag = ledger.count("bag")
    for id in pairs(TOOLS) do
        check.equal(bag[id], 1)
    end
end

-- Whether the errand is run: a process that plays round after round (the soak of ./break) starts
-- its later rounds at the camp fire of a game that has its tools and has taken its first parcel.
local prepared = false

return function(seed)
    math.randomseed(seed)
    yard.wait_for_camp()
    if not prepared then
        -- A new game's parcel waits on the shelf.
        check.equal(game("return DAT_GetDeliveryCount()"), 1)
    end
    key("Space")
    check.eventually(function() return top() == "Script" end)
    if not prepared then
        buy_tools()
        prepared = true
    end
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
    print(("%d frames in the yard, %d deals, %d tools used, the goods as the prices say, the chest holding %d of %d")
        :format(spent, deals, tools_used, game("return DAT_GetStorageCount()"),
                game("return DAT_GetStorageLimit()")))
end
