-- args: dungeon
-- options: --seed 7 --no-raster
-- Glimmer Chorus, made by the keys from the wishes of the camp's menu over a battle, strikes every
-- foe round Maren, not one of them: three puddles beside her, to her right, below her right and
-- below her, are all struck, and the log tells that the wish was made.
local battle_menu = require "battle_menu"
local check = require "check"
local told = require "told"

local PUDDLE, LEVEL = 110, 6
local AROUND = {{1, 0}, {1, 1}, {0, 1}}

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
-- Maren at level 5 with the DP of many fights.
game("_BTL_TestStatus(5, 1.0, 12, 100, 0, 0, 100, 3, 1.0)")
frames(30)
local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
local cells = {}
for _, way in ipairs(AROUND) do
    local cell = {x + way[1], z + way[2]}
    check.equal(game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(PUDDLE,
        cell[1], cell[2], LEVEL)) ~= 0, true)
    cells[#cells + 1] = cell
end
frames(20)

--- The health of the puddle on `cell`, or nil once it has gone.
local function puddle_on(cell)
    for _, unit in ipairs(floor_map().units) do
        if unit.id == PUDDLE and unit.x == cell[1] and unit.z == cell[2] then
            return unit.hp
        end
    end
end
local before = {}
for i, cell in ipairs(cells) do
    before[i] = puddle_on(cell)
    check.equal(before[i] ~= nil, true)
end

battle_menu.choose(battle_menu.wishes)
key("Enter")
frames(300)
battle_menu.close_over_battle()
screenshot("wish_all_round.png")
for i, cell in ipairs(cells) do
    local after = puddle_on(cell)
    check.equal(after == nil or after < before[i], true)
end
check.equal(told("Maren makes a wish: Glimmer Chorus!"), 1)
