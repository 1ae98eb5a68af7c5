-- options: --no-raster
-- From the title, loads the camp's save, hones and ribbons Tobin's sword with Granny Orla's tools
-- from her stall, and goes to Tobin's easel beside her stage:
-- the picture is painted, named and kept by reading on with clicks, and the yard asks again.
-- Then the letter from home on the stage's edge is read and answered the same way, and last the
-- friends climb onto the barn roof and wish on a falling star, and climb up again only to come
-- straight back down with Escape.
local check = require "check"
local journey = require "journey"
local ledger = require "ledger"
local yard = require "yard"

local YARD_MUSIC = 3
local PAGE = {640, 660}

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)

-- First Granny Orla's tools, at her stall: a whetstone hones Tobin's wooden sword by a level and a
-- ribbon makes it keen, each from its own list over the bag, and each is used up by it. The letter
-- will say so.
local SWORD, WHETSTONE, RIBBON = 0x02000001, 0x06200380, 0x06200382
--- The bag's entry of `id`, or nil.
local function bag_entry(id)
    return (ledger.first("bag", id))
end
--- Buys one of the goods `pages` pages on at the stall, `rows` rows down (up for fewer than none),
--- and comes back to the stall's top menu.
local function buy_at(pages, rows)
    yard.press("Enter") -- Buy
    yard.press("Right", pages)
    yard.press(rows > 0 and "Down" or "Up", math.abs(rows))
    yard.press("Enter")
    yard.press("Enter") -- one piece
    yard.press("Escape")
end
--- Uses the thing on the open row of the belongings on the bag's first entry, the sword.
local function use_on_the_sword()
    yard.press("Enter")
    yard.press("Enter") -- Use
    yard.press("Enter") -- the sword
    frames(20)
end
journey.leave_fire_for(yard.stall)
yard.wait_for_camp()
-- The goods stand in the order of their kinds: the second page ends with the whetstone, and the
-- third begins with the ribbon.
buy_at(1, -1)
buy_at(2, 0)
check.equal(bag_entry(WHETSTONE).stack, 1)
check.equal(bag_entry(RIBBON).stack, 1)
yard.press("Down", 2) -- Belongings, after Buy and Sell
yard.press("Enter")
yard.press("Down", 2) -- past the organize row and the sword
use_on_the_sword()
check.equal(bag_entry(SWORD).level, 1)
check.equal(bag_entry(WHETSTONE), nil)
-- The ribbon is on the whetstone's row now.
local flags = bag_entry(SWORD).flags
use_on_the_sword()
check.equal(bag_entry(RIBBON), nil)
check.equal(bag_entry(SWORD).flags ~= flags, true)
while top() == "Camp" do
    key("Escape")
    frames(6)
end

yard.go_to_stage(yard.easel)
check.eventually(function() return game("return _is_exist('easel', 3)") end, 120)
-- Reads on, taking the name that the menu offers first, until the evening has been kept on the
-- wall and has faded away again into the yard.
local kept = false
for _ = 1, 40 do
    local keeping = game("return _is_exist('kept', 3) or _is_exist('kept_fading', 3)")
    kept = kept or keeping
    if kept and not keeping then
        break
    end
    click(PAGE[1], PAGE[2])
    frames(3)
    click(PAGE[1], PAGE[2])
    frames(40)
    -- Enter turns a page as a click does, and takes the name on the menu of names.
    if not kept then
        key("Enter")
        frames(20)
    end
end
check.equal(kept, true)
check.equal(game("return GetVar('Code')"), 1)
check.equal(game("return GetVar('MusicNo')"), YARD_MUSIC)
check.equal(game("return _is_exist('picture', 3)"), false)

-- Then the letter from Tobin's mother, on the stage's edge: read on with clicks, and written back
-- to with the reply that the menu offers first.
yard.go_to_stage(yard.letter)
check.eventually(function() return game("return _is_exist('s_tobin', 3)") end, 120)
for _ = 1, 30 do
    local replied = game("return HasVar('LetterReply')")
    if replied and not game("return _is_exist('letter', 3) or _is_exist('s_tobin', 3)") then
        break
    end
    click(PAGE[1], PAGE[2])
    frames(3)
    click(PAGE[1], PAGE[2])
    frames(40)
    if not replied then
        key("Enter")
        frames(20)
    end
end
check.equal(game("return HasVar('LetterReply')"), true)
check.equal(game("return _is_exist('letter', 3)"), false)

-- Read again, Tobin measures her letter against the last one; the cursor starts on the reply sent
-- then, and Enter sends it again.
local reply = game("return _GetVarB1st('LetterReply')")
yard.go_to_stage(yard.letter)
check.eventually(function() return yard.shown("s_tobin") end, 120)
local function read_again()
    return not yard.shown("letter") and not yard.shown("s_tobin")
end
for _ = 1, 20 do
    if read_again() then
        break
    end
    yard.turn_page()
    -- Enter turns a page as a click does, and sends the reply the cursor is on.
    if not read_again() then
        key("Enter")
        frames(20)
    end
end
check.eventually(read_again, 120)
check.equal(game("return _GetVarB1st('LetterReply')"), reply)

-- Up on the barn roof: read on with clicks to the falling star, and wish on the window of stars
-- for the friends in the barn, the last wish, which comes true: the glimmoth wakes a little wiser.
-- Then read on until the friends have climbed down and the sky's pictures are put away.
local GLIMMOTH, BARN_WISH = 160, 4
local experience = game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH))
yard.go_to_stage(yard.roof)
check.eventually(function() return yard.shown("s_tobin") end, 120)
yard.read_until(function() return yard.shown("falling_star") end, 30)
frames(30)
yard.turn_page()
yard.take(BARN_WISH - 1)
yard.read_until(function() return not yard.on_the_roof() end, 10)
check.equal(game("return GetVar('RoofWish')"), BARN_WISH)
check.equal(game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH)) > experience, true)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 1)

-- Again, and down at once: Escape, and the next page ends the climb with no new wish.
yard.up_and_down_the_roof()
check.equal(yard.shown("falling_star"), false)
check.equal(game("return GetVar('RoofWish')"), BARN_WISH)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 2)

-- Last, Granny Orla's oven behind the stage: read on with clicks. She warms the food, bakes one of
-- the buns into a honey loaf, which cools in the chest, and oils Tobin's sword, which he wears
-- again afterwards, rustproof.
local BUN, HONEY_LOAF, RUSTPROOF = 0x06000001, 0x06000002, 0x200
local before = ledger.take()
local buns = (before.bag[BUN] or 0) + (before.parcels[BUN] or 0)
check.equal(buns > 0, true)
yard.go_to_stage(yard.oven)
check.eventually(function() return yard.shown("s_tobin") end, 120)
yard.read_until(function() return not yard.shown("s_tobin") end, 12)
local after = ledger.take()
check.equal((after.bag[BUN] or 0) + (after.parcels[BUN] or 0), buns - 1)
check.equal(after.storage[HONEY_LOAF], (before.storage[HONEY_LOAF] or 0) + 1)
check.equal(bag_entry(SWORD).owner, 20)
check.equal(math.floor(bag_entry(SWORD).flags / RUSTPROOF) % 2, 1)
check.equal(game("return HasVar('OvenLoafBaked')"), true)

-- Again: nothing more is baked, and the sword still shines.
yard.go_to_stage(yard.oven)
check.eventually(function() return yard.shown("s_tobin") end, 120)
yard.read_until(function() return not yard.shown("s_tobin") end, 12)
check.equal(ledger.take().storage[HONEY_LOAF], after.storage[HONEY_LOAF])
