-- args: dungeon
-- options: --seed 7 --no-raster
-- Maren at the level that teaches her Brisk Stride chooses it from her skills: she strides ahead
-- the way she faces, at once, past her friends.
local battle_menu = require "battle_menu"
local check = require "check"

local BRISK_STRIDE = 0x10000409
local STRIDES = 3

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game("BTL_SetPlayerLevel(3) _BTL_ResetStatus(false)")
frames(20)
local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
local dir = game("return BTL_GetPlayerDir()")
battle_menu.choose(battle_menu.skills)
battle_menu.go_to_skill(BRISK_STRIDE)
screenshot("brisk_stride_chosen.png")
key("Enter")
for shot = 1, 3 do
    frames(15)
    screenshot(("brisk_stride_%d.png"):format(shot))
end
frames(60)
local nx, nz = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
print(("brisk stride: from %d,%d to %d,%d facing %d"):format(x, z, nx, nz, dir))
-- Straight ahead, up to three cells, as far as the room lets her.
local steps = {[0] = {0, -1}, [2] = {1, 0}, [4] = {0, 1}, [6] = {-1, 0}}
local step = steps[dir]
check.equal(step ~= nil, true)
local n = math.max(math.abs(nx - x), math.abs(nz - z))
check.equal(n >= 1 and n <= STRIDES, true)
check.equal(nx, x + step[1] * n)
check.equal(nz, z + step[2] * n)
