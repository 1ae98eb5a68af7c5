-- args: dungeon
-- options: --seed 3 --no-raster
-- The flitter has keen ears: the clash of Maren's Twin Sweep at a pebblet beside her startles a
-- flitter across the room into a quicker flight, while a plain blow does not.
local check = require "check"
local battle_menu = require "battle_menu"
local meet_beside = require "meet_beside"

local PEBBLET, FLITTER = 170, 140
local TWIN_SWEEP = 0x1000022E
local HASTE = 0x24000009
local MAREN_LEVEL = 3
local WATCH_FRAMES = 150

--- Whether the flitter of the floor is under haste; nil when none stands there.
local function flitter_hasted()
    for _, unit in ipairs(floor_map().units) do
        if unit.id == FLITTER then
            for _, condition in ipairs(unit.conditions or {}) do
                if condition == HASTE then
                    return true
                end
            end
            return false
        end
    end
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(10)
local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
local placed = 0
for _, way in ipairs({{-3, 0}, {0, 3}, {0, -3}, {3, 0}, {-2, 2}, {2, -2}}) do
    placed = game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, 2, 0, 0, 0)"):format(FLITTER,
        x + way[1], z + way[2]))
    if placed ~= 0 then
        break
    end
end
check.equal(placed ~= 0, true)
meet_beside(PEBBLET, 4)

-- A plain blow makes no clash that carries.
key("Enter")
frames(WATCH_FRAMES)
check.equal(flitter_hasted(), false)

key("Tab")
frames(10)
battle_menu.choose(battle_menu.skills)
battle_menu.go_to_skill(TWIN_SWEEP)
key("Enter")
frames(WATCH_FRAMES)
screenshot("flitter_startled.png")
check.equal(flitter_hasted(), true)
