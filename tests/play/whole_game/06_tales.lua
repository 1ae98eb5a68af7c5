-- options: --no-raster
-- From the title, loads the camp's save, hones and ribbons Tobin's sword with Granny Orla's tools
-- from her stall, and goes to Tobin's easel beside her stage:
-- the picture is painted, named and kept by reading on with clicks, and the yard asks again.
-- Then the letter from home on the stage's edge is read and answered the same way, and last the
-- friends climb onto the barn roof and wish on a falling star, and climb up again only to come
-- straight back down with Escape. Granny Orla's oven warms and bakes, and Tobin juggles on the
-- stage. Then each place of the yard is used for what it is for (a carrier finch bought and a bun
-- sold at the stall, the word trader asked, the sword polished, the chest emptied and filled, the
-- parcels taken), and down the well the finch carries a honey loaf home; once the hollow has
-- taught Tobin to bake, he leads and bakes the bag's buns.
local check = require "check"
local journey = require "journey"
local ledger = require "ledger"
local screen = require "screen"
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

--- Reads a tale of the stage on by clicks, at most `tries` pages, until `look` answers that it is
--- over; until `look` answers that the menu's choice is taken, Enter turns a page as a click
--- does and takes the first thing that a menu offers.
local function read_on(tries, look)
    for _ = 1, tries do
        local answered, over = look()
        if over then
            return
        end
        screen.click(PAGE[1], PAGE[2])
        frames(3)
        screen.click(PAGE[1], PAGE[2])
        frames(40)
        if not answered then
            key("Enter")
            frames(20)
        end
    end
end

yard.go_to_stage(yard.easel)
check.eventually(function() return game("return _is_exist('easel', 3)") end, 120)
-- Reads on, taking the name that the menu offers first, until the evening has been kept on the
-- wall and has faded away again into the yard.
local kept = false
read_on(40, function()
    local keeping = game("return _is_exist('kept', 3) or _is_exist('kept_fading', 3)")
    kept = kept or keeping
    return kept, kept and not keeping
end)
check.equal(kept, true)
check.equal(game("return GetVar('Code')"), 1)
check.equal(game("return GetVar('MusicNo')"), YARD_MUSIC)
check.equal(game("return _is_exist('picture', 3)"), false)

-- Then the letter from Tobin's mother, on the stage's edge: read on with clicks, and written back
-- to with the reply that the menu offers first.
yard.go_to_stage(yard.letter)
check.eventually(function() return game("return _is_exist('s_tobin', 3)") end, 120)
read_on(30, function()
    local replied = game("return HasVar('LetterReply')")
    return replied,
           replied and not game("return _is_exist('letter', 3) or _is_exist('s_tobin', 3)")
end)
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

-- Tobin juggles on the front of the stage: read on until the fruit is back in the basket.
yard.go_to_stage(yard.juggle)
check.eventually(function() return yard.shown("apple_1") end, 120)
yard.read_until(function() return not yard.shown("s_tobin") end, 30)
check.equal(yard.shown("pear") or yard.shown("leaf"), false)

-- The yard's places, each for what it is for. At the stall a carrier finch, for down the well,
-- and a bun sold back.
local FINCH = 0x06200381
local function row_of(list, id)
    for index, entry in ipairs(ledger.entries(list)) do
        if entry.id == id then
            return index
        end
    end
end
yard.go(yard.stall)
buy_at(2, 1)
check.equal(bag_entry(FINCH).stack, 1)
local coins, bun_pieces = yard.money(), ledger.count("bag")[BUN]
yard.press("Down")
yard.press("Enter")                 -- Sell: the list puts an organize row first
yard.press("Down", row_of("bag", BUN))
yard.press("Enter")
yard.press("Enter")                 -- one piece
check.equal(ledger.count("bag")[BUN], bun_pieces - 1)
check.equal(yard.money() > coins, true)
yard.press("Escape")
yard.leave()

-- The word trader's goods, by the words the creatures leave: the friends have none to spare yet,
-- and the trader says so.
coins = yard.money()
yard.go(yard.trader)
yard.press("Enter")
yard.press("Enter")
frames(20)
while top() == "Camp" do
    key("Escape")
    frames(6)
end
check.equal(yard.money(), coins)

-- The polishing bench: Tobin's sword, a level more for coins.
local level = bag_entry(SWORD).level
coins = yard.money()
yard.go(yard.bench)
yard.press("Enter")                 -- Polish: organize, then the bag
yard.press("Down", row_of("bag", SWORD))
yard.press("Enter")
yard.press("Enter")                 -- as far as the coins pay for
check.equal(bag_entry(SWORD).level > level, true)
check.equal(yard.money() < coins, true)
while top() == "Camp" do
    key("Escape")
    frames(6)
end

-- The chest: the honey loaf that the oven baked is taken out, and a bun put in for later.
local loaves = ledger.count("storage")[HONEY_LOAF]
yard.go(yard.chest)
yard.press("Down")
yard.press("Enter")                 -- Take out: organize, then the chest
yard.press("Down", row_of("storage", HONEY_LOAF))
yard.press("Enter")
check.equal(ledger.count("storage")[HONEY_LOAF] or 0, loaves - 1)
check.equal(ledger.count("bag")[HONEY_LOAF] >= 1, true)
yard.press("Escape")
yard.press("Up")
yard.press("Enter")                 -- Store
yard.press("Down", row_of("bag", BUN))
yard.press("Enter")
check.equal((ledger.count("storage")[BUN] or 0) >= 1, true)
while top() == "Camp" do
    key("Escape")
    frames(6)
end

-- The parcel shelf: whatever waits there is taken all at once.
yard.go(yard.parcels)
yard.press("Enter")
yard.press("Down")
yard.press("Enter")                 -- Take all
check.equal(#ledger.entries("parcels"), 0)
while top() == "Camp" do
    key("Escape")
    frames(6)
end

-- Down the well: the finch carries the honey loaf home to the chest, and once a fight has taught
-- Tobin to bake, he leads and bakes a bun into a sweet.
local BAKE_A_TREAT, TOBIN = 0x100000A1, 20
yard.go(yard.fire)
journey.leave_fire_for(journey.hollow)
check.eventually(function() return top() == "Battle" end, 600)
frames(60)
loaves = ledger.count("storage")[HONEY_LOAF] or 0
local loaf_row, finch_row = row_of("bag", HONEY_LOAF), row_of("bag", FINCH)
yard.press("Escape")
yard.press("Enter")                 -- Belongings: organize, then the bag
yard.press("Down", finch_row)
yard.press("Enter")
yard.press("Enter")                 -- Use: the finch's list of the bag, the finch itself first
yard.press("Down", loaf_row - 1)
yard.press("Enter")
frames(30)
check.equal(ledger.count("storage")[HONEY_LOAF], loaves + 1)
check.equal(bag_entry(FINCH), nil)

-- The hollow, walked to its end, teaches Tobin to bake; back at the fire the friends are rested,
-- and on the next way down he leads, by the key for the next member, and bakes one of
-- the bag's buns into honey loaves.
journey.descend()
journey.read_until(function() return top() == "Camp" end)
check.equal(game("return BTL_GetPlayerLevel()") >= 2, true)
-- The walk may have eaten the buns when the friends were hungry: one more from the stall.
local buns_left = ledger.count("bag")[BUN] or 0
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go(yard.stall)
yard.buy(9)
check.equal(ledger.count("bag")[BUN], buns_left + 1)
yard.leave()
yard.go(yard.fire)
journey.leave_fire_for(journey.hollow)
check.eventually(function() return top() == "Battle" end, 600)
frames(60)
-- A creature that opens the floor with its habit may still hold the turn: Z waits for it.
check.eventually(function()
    key("Z")
    frames(30)
    return game("return BTL_GetActivePlayer()") == TOBIN
end, 10)
--- The row of Bake a Treat in Tobin's skills, and whether its MP is there.
local function bake_row()
    for index, row in ipairs(skills("skills")) do
        if row.id == BAKE_A_TREAT then
            return index, row.usable
        end
    end
end
check.equal(select(2, bake_row()), true)
local before_baking = ledger.count("bag")
check.equal(before_baking[BUN] >= 1, true)
key("Escape")
frames(20)
check.equal(top(), "Camp")
yard.press("Down", 2)
yard.press("Enter")                 -- Skills
yard.press("Down", bake_row() - 1)
yard.press("Enter")                 -- Bake a Treat: the bag, its food to choose from
local bun_row = row_of("bag", BUN)
local baked = ledger.entries("bag")[bun_row].stack
-- The oven's list of food turns its pages of ten with Right.
yard.press("Right", math.floor((bun_row - 1) / 10))
yard.press("Down", (bun_row - 1) % 10)
yard.press("Enter")
frames(60)
local after_baking = ledger.count("bag")
-- The oven takes the entry as it stands: its buns come out as honey loaves. Buns that the bag
-- holds apart in an entry of their own stay buns.
check.equal(after_baking[BUN] or 0, before_baking[BUN] - baked)
check.equal((after_baking[HONEY_LOAF] or 0) > (before_baking[HONEY_LOAF] or 0), true)
print(("Tobin baked %d of %d buns into %d honey loaves"):format(baked, before_baking[BUN],
                                                         after_baking[HONEY_LOAF] - (before_baking[HONEY_LOAF] or 0)))
print("the friends juggled, traded, polished, stored, sent a loaf home and baked")
