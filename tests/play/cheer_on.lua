-- args: dungeon
-- options: --seed 3
-- With both friends down, Maren knows Cheer On from level 3: the skill list shows it beside her
-- own, and her shout sharpens her and Tobin beside her. A mossling two cells off hears it and
-- flicks a thorn back at her.
local battle_menu = require "battle_menu"
local check = require "check"

local MAREN_LEVEL = 4
local MOSSLING = 120
local CHEER_ON = 0x10000580
local ATTACK_UP = 0x2400000A
local WATCH_FRAMES = 120

local function holds(conditions, id)
    for _, condition in ipairs(conditions) do
        if condition == id then
            return true
        end
    end
    return false
end

--- Puts a unit of `id` two cells from Maren.
local function put_near(id, level)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, way in ipairs({{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 1}, {-2, -1}}) do
        if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(id, x + way[1],
            z + way[2], level)) ~= 0 then
            return true
        end
    end
    return false
end

check.eventually(function() return top() == "Battle" end, 600)
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(60)
local listed = false
for _, skill in ipairs(skills()) do
    listed = listed or skill.id == CHEER_ON
end
check.equal(listed, true)
check.equal(put_near(MOSSLING, 1), true)
frames(20)
local hp = gauges()

battle_menu.choose(battle_menu.skills)
battle_menu.go_to_skill(CHEER_ON)
screenshot("cheer_on_chosen.png")
key("Enter")
for shot = 1, 3 do
    frames(15)
    screenshot(("cheer_on_%d.png"):format(shot))
end
frames(WATCH_FRAMES)
check.equal(holds(floor_map().conditions, ATTACK_UP), true)
print(("cheer on: HP %d before, %d after the mossling heard it"):format(hp, gauges()))
