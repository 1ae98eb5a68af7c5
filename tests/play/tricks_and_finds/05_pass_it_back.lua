-- args: dungeon
-- options: --seed 2 --no-raster
-- Muddle dust blown by keys at a wishpuff beside Maren muddles it; the wishpuff passes a copy of
-- the muddle back to her, and she is muddled.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"
local walker = require "walker"

local MUDDLE_DUST, WISHPUFF = 0x06200444, 400
local CONFUSION = 0x24000003
local LEVEL = 5
-- Handfuls at most: a creature shrugs off the muddle now and then.
local TRIES = 4

local function wishpuff_muddled()
    local wishpuff = tricks.beside(WISHPUFF)
    return wishpuff ~= nil and tricks.holds(wishpuff.conditions, {CONFUSION})
end

--- Blows muddle dust at the wishpuff until it is muddled; answers whether it is.
local function muddle()
    for _ = 1, TRIES do
        if wishpuff_muddled() then
            return true
        end
        tricks.give(MUDDLE_DUST)
        -- Tobin's blow of the turn before may still be playing out.
        check.eventually(walker.screen_free, 10)
        check.equal(walker.use_item({MUDDLE_DUST}), true)
        frames(30)
    end
    return wishpuff_muddled()
end

tricks.start()
callers.another(WISHPUFF, LEVEL)
check.equal(tricks.holds(floor_map().conditions, {CONFUSION}), false)
check.equal(muddle(), true)
-- It drifts slowly and acts seldom: it is kept muddled until it passes the muddle on.
local turn = callers.until_turn(function()
    return tricks.holds(floor_map().conditions, {CONFUSION})
end, tricks.WATCH_TURNS, false, function()
    callers.keep_up()
    if tricks.count(WISHPUFF) == 0 then
        callers.another(WISHPUFF, LEVEL)
    end
    muddle()
end)
print(("the muddle passed back in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("pass_it_back.png")
