-- args: dungeon
-- options: --seed 5 --no-raster
-- A pilfer beside the party pecks the wooden sword out of Tobin's hands: the log tells that the
-- sword is snatched away, as any theft from the party is told, and the sword is his no more: his
-- figure stands empty-handed. Struck down, the pilfer drops it, and the sword comes back into the
-- bag.
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local walker = require "walker"

local PILFER = 190
local SWORD, TOBIN = 0x02000001, 20
-- The looks of Tobin's figure with his sword and with empty hands.
local ARMED, BARE = 20, 21
local WAITS = 40

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 16) local added = DAT_AddItem() DAT_FindItem() "
    .. "return added and DAT_Equip(%d) and DAT_GetSelectItemOwner()"):format(SWORD, TOBIN)), TOBIN)
check.equal(put_beside(PILFER, 2) ~= 0, true)
frames(10)
check.equal(floor_map().partner.look, ARMED)
key("Tab")
frames(10)
for _ = 1, WAITS do
    turns.wait(40)
    if told("is snatched away!") > 0 then
        break
    end
end
for _, line in ipairs(battle_log() or {}) do
    print("log: " .. line)
end
check.equal(told("Wooden Sword is snatched away!"), 1)
check.equal(told("Tobin is left to fight bare-handed."), 0)
local function sword_in_bag()
    for _, entry in ipairs(items("bag")) do
        if entry.id == SWORD then
            return entry
        end
    end
end
check.equal(sword_in_bag(), nil)
frames(10)
check.equal(floor_map().partner.look, BARE)
screenshot("snatched_sword.png")

-- Struck down before it gets away, the pilfer drops the sword, and walking onto it takes it back.
local before = turns.lying()
for _ = 1, 12 do
    if not walker.unit(PILFER) then
        break
    end
    key("Tab")
    frames(4)
    key("Enter")
    frames(40)
end
check.equal(walker.unit(PILFER), nil)
local fell
for at, spot in pairs(turns.lying()) do
    if not before[at] then
        fell = spot
    end
end
check.equal(fell ~= nil, true)
for _ = 1, 8 do
    local px, pz = walker.cell()
    if px == fell.x and pz == fell.z then
        break
    end
    local way = fell.x > px and 2 or fell.x < px and 4 or fell.z > pz and 3 or 1
    walker.step(walker.keys.ways[way])
end
frames(60)
check.equal(sword_in_bag() ~= nil, true)
