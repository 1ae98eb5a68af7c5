-- args: dungeon
-- options: --seed 5 --no-raster
-- Maren wears the Sticky Bangle while Pilfer, beside her on the hollow's first floor, pecks at her
-- as she waits: it finds nothing it can take, neither from the bag nor from the purse.
local check = require "check"
local put_beside = require "put_beside"
local turns = require "turns"

local PILFER = 190
local MAREN = 10
local STICKY_BANGLE = 0x04000002
local LEVEL = 2
local WAITS = 12
-- Frames after each turn, long enough for a peck or a blow to be played out.
local WATCH_FRAMES = 40


check.eventually(function() return top() == "Battle" end, 600)
frames(120)
-- Something worth taking, and the bangle on Maren's arm.
check.equal(game("_DAT_MakeItem(0x06000001, 3, 0, 0) return DAT_AddItem()"), true)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) local added = DAT_AddItem() DAT_FindItem() "
                 .. "return added and DAT_Equip(%d) and DAT_GetSelectItemOwner()")
                    :format(STICKY_BANGLE, MAREN)), MAREN)
local serial = put_beside(PILFER, LEVEL)
check.equal(serial ~= 0, true)
frames(10)
key("Tab")
frames(10)
screenshot("bangle_pilfer.png")

local bag, purse = turns.bag_pieces(), turns.coins()
local hp = gauges()
for _ = 1, WAITS do
    turns.wait(WATCH_FRAMES)
    check.equal(turns.bag_pieces(), bag)
    check.equal(turns.coins(), purse)
end
-- It did peck at her all the while.
check.equal(gauges() < hp, true)
screenshot("bangle_kept.png")
