-- args: dungeon
-- options: --seed 2
-- Muddle dust blown by keys at a mossling beside Maren muddles it; the mossling passes a copy of
-- the muddle back to her (at once, now and then, while she is still blowing), and she is muddled.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"
local walker = require "walker"

local MUDDLE_DUST, MOSSLING = 0x06200444, 120
local CONFUSION = 0x24000003
local LEVEL = 5
-- Handfuls at most: a creature shrugs off the muddle now and then.
local TRIES = 4

local function mossling_muddled()
    local mossling = tricks.beside(MOSSLING)
    return mossling ~= nil and tricks.holds(mossling.conditions, {CONFUSION})
end

tricks.start()
callers.another(MOSSLING, LEVEL)
check.equal(tricks.holds(floor_map().conditions, {CONFUSION}), false)
for _ = 1, TRIES do
    if mossling_muddled() then
        break
    end
    tricks.give(MUDDLE_DUST)
    check.equal(walker.screen_free(), true)
    check.equal(walker.use_item({MUDDLE_DUST}), true)
    frames(30)
end
check.equal(mossling_muddled(), true)
tricks.watch(MOSSLING, LEVEL, function()
    return tricks.holds(floor_map().conditions, {CONFUSION})
end, "the muddle passed back")
screenshot("pass_it_back.png")
