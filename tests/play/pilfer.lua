-- args: dungeon
-- options: --seed 5
-- waits: the hollow's first floor gained new finds, charms and creature skills, which shift the seeded flow of this case; it needs its moment found again
-- Pilfer beside Maren on the hollow's first floor while she waits: it pecks a thing out of the bag
-- or coins out of the purse, and makes off. Struck down before it gets away, it drops what it took,
-- and walking onto its cell takes the thing back.
local check = require "check"
local put_beside = require "put_beside"
local turns = require "turns"

local PILFER = 190
local LEVEL = 2
local WAITS = 40
-- Frames after each turn, long enough for a peck or a blow to be played out.
local WATCH_FRAMES = 40
-- The directions that the player faces, by the arrow that turns it there.
local ARROWS = {[0] = "Up", [2] = "Right", [4] = "Down", [6] = "Left"}


check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game(("return DAT_ToName(%d)"):format(PILFER)), "Pilfer")

-- Something worth taking: three buns.
check.equal(game("_DAT_MakeItem(0x06000001, 3, 0, 0) return DAT_AddItem()"), true)
local enemies = game("return BTL_GetEnemyCount()")
local serial = put_beside(PILFER, LEVEL)
check.equal(serial ~= 0, true)
frames(10)

-- Maren turns to it and waits for it to peck.
key("Tab")
frames(10)
local bag, purse = turns.bag_pieces(), turns.coins()
local robbed = false
for _ = 1, WAITS do
    turns.wait(WATCH_FRAMES)
    if turns.bag_pieces() < bag or turns.coins() < purse then
        robbed = true
        break
    end
end
check.equal(robbed, true)
screenshot("pilfer_robbed.png")
print(("robbed: %d pieces and %d coins taken"):format(bag - turns.bag_pieces(),
    purse - turns.coins()))

-- Straight after, she strikes at it until it has been sent home.
local facing = game("return BTL_GetPlayerDir()")
for _ = 1, 12 do
    if game("return BTL_GetEnemyCount()") <= enemies then
        break
    end
    key("Tab")
    frames(4)
    facing = game("return BTL_GetPlayerDir()")
    key("Enter")
    frames(WATCH_FRAMES)
end
check.equal(game("return BTL_GetEnemyCount()") <= enemies, true)
screenshot("pilfer_sent_home.png")

-- What it took lies where it fell, or came back with its coins.
if turns.bag_pieces() < bag and ARROWS[facing] then
    hold(ARROWS[facing])
    frames(30)
    release(ARROWS[facing])
    frames(60)
end
check.equal(turns.bag_pieces() >= bag, true)
check.equal(turns.coins() >= purse, true)
