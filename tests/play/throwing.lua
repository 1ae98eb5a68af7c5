-- args: dungeon
-- options: --seed 11 --no-raster
-- Maren throws pebbles from her bag at a puddle put beside her: each throw takes one pebble from
-- the stack and strikes by the pebble's power, and a few of them send the puddle home.
local battle_menu = require "battle_menu"
local check = require "check"
local put_beside = require "put_beside"

local PUDDLE, PEBBLE = 110, 0x05000001
-- The commands of a pebble in a battle: throw, scatter, hurl, put down.
local THROW = 1
local THROWS = 4

local function pebbles()
    for _, entry in ipairs(items("bag")) do
        if entry.id == PEBBLE then
            return entry.stack
        end
    end
    return 0
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game(("_DAT_MakeItem(%d, 5, 0, 0) return DAT_AddItem()"):format(PEBBLE)), true)
local enemies = game("return BTL_GetEnemyCount()")
check.equal(put_beside(PUDDLE, 1) ~= 0, true)
frames(10)

local thrown = 0
while thrown < THROWS and game("return BTL_GetEnemyCount()") > enemies do
    key("Tab")
    frames(10)
    local before = pebbles()
    -- Belongings, the pebbles, throw.
    battle_menu.to_first_entry_command(THROW)
    if thrown == 0 then
        screenshot("throw_chosen.png")
    end
    key("Enter")
    frames(10)
    check.equal(top(), "Battle")
    screenshot(("throw_%d.png"):format(thrown + 1))
    frames(80)
    check.equal(pebbles(), before - 1)
    thrown = thrown + 1
end
print(("the puddle went home after %d pebbles"):format(thrown))
check.equal(game("return BTL_GetEnemyCount()"), enemies)
