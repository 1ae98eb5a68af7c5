-- args: camp
-- options: --no-raster
-- Granny Orla's oven, from her stage in the yard: the food is warmed and what waited on the parcel
-- shelf comes into the bag, one bun is baked into a honey loaf that cools in the chest, once a
-- game, and Tobin's sword, when he has one, comes back rustproof and worn. A second visit bakes nothing more.
local check = require "check"
local ledger = require "ledger"
local yard = require "yard"

local BUN, HONEY_LOAF, SWORD, TOBIN = 0x06000001, 0x06000002, 0x02000001, 20
local shot = "oven_" .. game("return _GetLanguage()")

--- Visits the oven and reads on to its end, with a picture of each page when `pictures` is given.
local function visit(pictures)
    yard.go_to_stage(yard.oven)
    check.eventually(function() return yard.shown("s_tobin") end, 120)
    for page = 1, 12 do
        if not yard.shown("s_tobin") then
            break
        end
        if pictures then
            frames(150)
            screenshot(("%s_%02d.png"):format(shot, page))
        end
        yard.turn_page()
    end
    check.eventually(function() return not yard.shown("s_tobin") end, 120)
    frames(30)
end

local function buns(taken)
    return (taken.bag[BUN] or 0) + (taken.parcels[BUN] or 0)
end

yard.wait_for_camp()
yard.leave()
local before = ledger.take()
visit(true)
local after = ledger.take()
check.equal(buns(after), buns(before) - 1)
check.equal(after.parcels[BUN], nil)
check.equal(after.storage[HONEY_LOAF], (before.storage[HONEY_LOAF] or 0) + 1)
-- A new game at the camp fire has no sword yet: then there is nothing to oil.
local sword = ledger.first("bag", SWORD)
if sword then
    check.equal(sword.owner, TOBIN)
    check.equal(math.floor(sword.flags / 0x200) % 2, 1)
end

visit(false)
check.equal(ledger.take().storage[HONEY_LOAF], after.storage[HONEY_LOAF])
check.equal(buns(ledger.take()), buns(after))
