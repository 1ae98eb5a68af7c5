-- args: dungeon
-- options: --seed 3 --no-raster
-- A save taken from the window menu while the stairs' question is open gives back, when loaded,
-- from the title, the leader on the stairs where she stood when it was taken, and the question
-- with her.
local check = require "check"
local slots = require "slot_files"
local walker = require "walker"

local SLOT = 6
local SAVE_INTO_SLOT, RETURN_TO_TITLE, NEVER_ASK = 40400, 41002, 0x7F01

local function on_stairs()
    local x, z = walker.cell()
    for _, spot in ipairs(floor_map().stairs or {}) do
        if spot.x == x and spot.z == z then
            return true
        end
    end
    return false
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
local stairs = floor_map(true).stairs[1]
for _ = 1, 200 do
    if on_stairs() then
        break
    end
    walker.fight()
    local way = walker.way_to(stairs.x, stairs.z)
    if way then
        walker.step(walker.keys.ways[way])
    else
        walker.attack()
    end
end
check.equal(on_stairs(), true)
frames(60)
check.equal(walker.screen_free(), false)
local sx, sz = walker.cell()
print(("on the stairs at %d,%d"):format(sx, sz))
screenshot("question.png")

command(SAVE_INTO_SLOT + SLOT, NEVER_ASK)
check.eventually(function() return slots.exists(SLOT) end, 900)
frames(20)
key("Enter") -- the notice
frames(30)

command(RETURN_TO_TITLE)
frames(10)
key("Y")
slots.load_battle_from_title(SLOT)
frames(180)
screenshot("loaded.png")
local lx, lz = walker.cell()
print(("loaded at %d,%d"):format(lx, lz))
check.equal(("%d,%d"):format(lx, lz), ("%d,%d"):format(sx, sz))
-- The question is put again.
check.eventually(function() return not walker.screen_free() end, 300)
