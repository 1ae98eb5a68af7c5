-- args: dungeon
-- options: --seed 7 --no-raster
-- The glimmoth that followed the friends up the well comes down with them and fights at their
-- side: puddles put beside Maren while she only waits are sent home by her friends, and the glimmoth
-- earns its share. Then the camp's menu over the battle lists the wishes that the fights have paid
-- for, and one is made; and the calls that place the companions, and one is made.
local battle_menu = require "battle_menu"
local check = require "check"
local turns = require "turns"

local GLIMMOTH = 160
local PUDDLE = 110
local WAITS = 80
local WATCH_FRAMES = 40
-- The rows of the camp's menu over a battle, counted from the first.
local WISHES, CALLS = 5, 6


--- Puts a unit two cells from Maren, or with `near` on a cell beside her.
local function add_beside(id, level, near)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local ways = near and {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}}
                      or {{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {1, 1}, {-1, -1}}
    for _, way in ipairs(ways) do
        if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(id, x + way[1],
            z + way[2], level)) ~= 0 then
            return true
        end
    end
    return false
end

--- How many puddles stand on the floor.
local function puddles()
    local count = 0
    for _, unit in ipairs(floor_map().units) do
        if unit.id == PUDDLE and unit.side == "enemy" then
            count = count + 1
        end
    end
    return count
end

--- Opens the camp's menu over the battle on its row `row`, and answers when it shows.
local function open_menu_row(row)
    -- The menu opens once the last turn has been played out.
    battle_menu.choose(row, true)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game(("return BTL_IsValetActive(%d)"):format(GLIMMOTH)), true)
screenshot("valet_along.png")

local exp = game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH))
local floor_puddles = puddles()
for _ = 1, 3 do
    check.equal(add_beside(PUDDLE, 1), true)
end
local shot = 0
for _ = 1, WAITS do
    turns.wait(WATCH_FRAMES)
    if shot < 4 then
        shot = shot + 1
        screenshot(("valet_fights_%d.png"):format(shot))
    end
    if puddles() <= floor_puddles then
        break
    end
end
check.equal(puddles() <= floor_puddles, true)
local earned = game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH)) - exp
print(("the glimmoth earned %d experience"):format(earned))
check.equal(earned > 0, true)
check.equal(game(("return BTL_IsValetActive(%d)"):format(GLIMMOTH)), true)

-- The wishes that the sent-home puddles paid for: the first, Glimmer Chorus, strikes all round
-- Maren, and sends home the puddles put beside her.
for _ = 1, 2 do
    check.equal(add_beside(PUDDLE, 1, true), true)
end
frames(20)
local before = game("return BTL_GetEnemyCount()")
open_menu_row(WISHES)
screenshot("wishes.png")
key("Enter")
frames(90)
screenshot("wish_made.png")
frames(240)
battle_menu.close_over_battle()
check.equal(game("return BTL_GetEnemyCount()") < before, true)

-- The calls: the glimmoth is called to stand behind Maren.
open_menu_row(CALLS)
screenshot("calls.png")
key("Enter")
frames(60)
battle_menu.close_over_battle()
frames(60)
screenshot("called_behind.png")
check.equal(top(), "Battle")
