-- args: dungeon
-- options: --seed 11 --no-raster
-- Maren sends home the puddles put beside her until she gains a level, which teaches her Hop Back.
-- With a sturdy puddle beside her, she turns to it and chooses Hop Back from her skills: she lands
-- two cells further from it, out of its reach.
local battle_menu = require "battle_menu"
local check = require "check"
local level_up = require "level_up"
local put_beside = require "put_beside"

local PUDDLE = 110
local STURDY = 5
local HOP_BACK = 0x10000141

local function distance(ax, az, bx, bz)
    return math.max(math.abs(ax - bx), math.abs(az - bz))
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(level_up.by_blows(function() frames(200) end), true)
frames(100)

local serial = put_beside(PUDDLE, STURDY)
check.equal(serial ~= 0, true)
frames(10)
key("Tab")
frames(10)
local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")

-- The skills of the camp's menu over the battle, its third row.
battle_menu.choose(battle_menu.skills)
battle_menu.go_to_skill(HOP_BACK)
screenshot("hop_back_chosen.png")
key("Enter")
for shot = 1, 4 do
    frames(10)
    screenshot(("hop_back_%d.png"):format(shot))
end
frames(60)
local hx, hz = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
print(("hop back: from %d,%d to %d,%d"):format(x, z, hx, hz))
check.equal(distance(x, z, hx, hz), 2)
-- And the battle takes commands again.
battle_menu.open()
