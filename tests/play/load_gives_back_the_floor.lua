-- args: dungeon
-- options: --seed 7 --no-raster
-- A save made from the battle's own menu gives back the floor as it was: the party fights its way
-- across the hollow's first floor, saves by the menu's last row, plays on, and loads the save by
-- F6; the things lying on the floor are those that lay there when the game was saved, no more.
local battle_menu = require "battle_menu"
local check = require "check"
local slots = require "slot_files"
local turns = require "turns"
local walker = require "walker"

local SLOT, SAVE_ROW = 3, 8

local function lying()
    local cells = {}
    for at in pairs(turns.lying()) do
        cells[#cells + 1] = at
    end
    table.sort(cells)
    return table.concat(cells, " ")
end

battle_menu.wait_for_battle()
local foes = game("return BTL_GetEnemyCount()")
walker.enough = function() return game("return BTL_GetEnemyCount()") < foes end
walker.explore_floor(900)
walker.enough = nil
frames(60)

battle_menu.choose(SAVE_ROW)
frames(20)
slots.choose(SLOT)
frames(20)
check.equal(slots.exists(SLOT), true)
key("Enter") -- the notice
frames(20)
battle_menu.back_in_battle()
local saved = lying()
print("saved: " .. saved)

walker.explore_floor(200)
frames(60)
slots.load_battle(SLOT)
print("loaded: " .. lying())
check.equal(lying(), saved)
