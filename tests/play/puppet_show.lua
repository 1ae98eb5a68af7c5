-- args: camp
-- options: --no-raster
-- Granny Orla's puppet show, the yard's last place: the playbill is read with a click, Tobin is
-- clicked for his snack, the boat drifts and the night passes, the frogs are clapped awake in
-- time, and afterwards the keepsake of the earlier tale comes over from its save through the
-- import screen. The show runs again with the charm already given.
local check = require "check"
local yard = require "yard"
local slots = require "slot_files"
local screen = require "screen"

local REED_CHARM = 0x04000300
local HONEY_LOAF = 0x06000002
local WOODEN_SWORD = 0x02000001
local FEN_MAP = 0x06200300
-- The first of the flags that the scripts read of a thing: it is worn.
local EQUIPMENT = 1
local TOBIN = {1060, 400}
-- A click in the window turns a page; Tobin stands to the right of it.
local PAGE = {640, 660}

local function turn_page()
    screen.click(PAGE[1], PAGE[2])
    frames(3)
    screen.click(PAGE[1], PAGE[2])
    frames(60)
end

--- From the yard's question, goes to the show on Granny Orla's stage and reads its first pages.
local function to_the_show()
    yard.go_to_stage(yard.show)
    frames(100)
    check.equal(game("return _is_exist('BG', 3)"), true)
end

local function turn_pages_until(condition, limit)
    for _ = 1, limit do
        if condition() then
            return
        end
        turn_page()
    end
    error("the show never got there")
end

--- How many things the import left behind, and the first of them.
local function left_in_the_tale()
    return game("local ids = BTL_GetCannotImportItems() return #ids, ids[1] or 0")
end

local function bag_holds(id)
    return game(("return DAT_HasItem(%d)"):format(id))
end

yard.wait_for_camp()
local picture = "show_" .. game("return _GetLanguage()")
yard.leave()
check.equal(bag_holds(REED_CHARM), false)
to_the_show()
screenshot(picture .. "_playbill.png")
screen.click(640, 360) -- the playbill reads with a click on it
frames(100)
check.equal(game("return CheckFlag('show')"), true)
screen.click(TOBIN[1], TOBIN[2]) -- his own little scene: the snack
frames(60)
screenshot(picture .. "_snack.png")
turn_page()
-- Young Orla's boat sets out, and the tale skips on to moonrise.
turn_pages_until(function() return game("return _is_exist('show_moth', 4)") end, 8)
screenshot(picture .. "_moonrise.png")
-- The clap comes quickly: a click within the strict wait.
turn_pages_until(function() return game("return _GetSystemFlag(22)") end, 4)
screenshot(picture .. "_clap.png")
turn_pages_until(function() return game("return CheckFlag('keepsake')") end, 6)
frames(60)
turn_page()
frames(30)
screenshot(picture .. "_keepsake_choice.png")
key("Enter") -- look for the tale of Fenwhisle
check.eventually(function() return top() == "SystemMenu" end)
frames(30)
screenshot(picture .. "_import.png")
slots.choose(0)
check.eventually(function() return top() == "Script" end)
frames(60)
check.equal(bag_holds(REED_CHARM), true)
check.equal(bag_holds(HONEY_LOAF), true)
check.equal(bag_holds(WOODEN_SWORD), false) -- weapons stay in their own tale
-- The charm is a thing to wear, as its words say: Belongings offers to put it on.
for _, entry in ipairs(items("bag")) do
    if entry.id == REED_CHARM then
        check.equal(entry.kind, "accessory")
        check.equal(entry.flags % 2, EQUIPMENT)
    end
end
check.equal(game("return GetVar('KeepsakeTaken')"), 1)
-- Her map of the fens belongs to the old tale: it stays there, and Granny Orla says so.
check.equal(bag_holds(FEN_MAP), false)
local count, first = left_in_the_tale()
check.equal(count, 1)
check.equal(first, FEN_MAP)
screenshot(picture .. "_charm.png")
turn_page()
screenshot(picture .. "_left_in_the_tale.png")
turn_pages_until(function() return game("return _is_exist('BG', 3)") and
                          game("return GetVar('MusicNo')") == 3 end, 4)
check.equal((left_in_the_tale()), 0)

-- Again: the charm is given, so nothing more comes over, and the yard asks once more.
to_the_show()
screen.click(640, 360)
frames(30)
hold("Ctrl")
check.eventually(function() return top() == "Script" and game("return GetVar('MusicNo')") == 3 end,
                 60 * 60)
release("Ctrl")
check.equal(game("return GetVar('KeepsakeTaken')"), 1)
