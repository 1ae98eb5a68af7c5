-- args: dungeon
-- options: --seed 5 --no-raster
-- Pilfer beside Maren on the hollow's first floor while she waits: it pecks a thing out of the bag
-- or coins out of the purse, and makes off. Struck down before it gets away, it drops what it took,
-- and walking onto its cell takes the thing back.
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local walker = require "walker"

local PILFER = 190
local LEVEL = 2
local WAITS = 40
-- Frames after each turn, long enough for a peck or a blow to be played out.
local WATCH_FRAMES = 40


check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game(("return DAT_ToName(%d)"):format(PILFER)), "Pilfer")

-- Something worth taking: three buns.
check.equal(game("_DAT_MakeItem(0x06000001, 3, 0, 0) return DAT_AddItem()"), true)
-- The first floor has no pilfer of its own: the one put there is the only one.
check.equal(walker.unit(PILFER), nil)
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
local pecked = purse - turns.coins()
print(("robbed: %d pieces and %d coins taken"):format(bag - turns.bag_pieces(), pecked))

--- Walks to the cell (x, z) by the arrows, a step at a time; answers whether she got there.
local function walk_to(x, z)
    for _ = 1, 8 do
        local px, pz = walker.cell()
        if px == x and pz == z then
            return true
        end
        -- The walker's ways: up, right, down, left.
        local way = x > px and 2 or x < px and 4 or z > pz and 3 or 1
        walker.step(walker.keys.ways[way])
    end
    return false
end

-- Straight after, she strikes at it until it has been sent home (by her or her friends).
local before = turns.lying()
for _ = 1, 12 do
    if not walker.unit(PILFER) then
        break
    end
    key("Tab")
    frames(4)
    key("Enter")
    frames(WATCH_FRAMES)
end
check.equal(walker.unit(PILFER), nil)
screenshot("pilfer_sent_home.png")
-- Coins that it pecked come back with its fall, and the log says where they went.
if pecked > 0 then
    check.equal(turns.coins(), purse)
    check.equal(told(("drops %d coins, and they go into the purse."):format(pecked)), 1)
end

-- What it took lies where it fell, or came back with its coins: she picks up what fell.
for at, spot in pairs(turns.lying()) do
    if not before[at] and (turns.bag_pieces() < bag or turns.coins() < purse) then
        walk_to(spot.x, spot.z)
        frames(60)
    end
end
print(("after: %d of %d pieces, %d of %d coins"):format(turns.bag_pieces(), bag, turns.coins(),
    purse))
check.equal(turns.bag_pieces() >= bag, true)
check.equal(turns.coins() >= purse, true)
