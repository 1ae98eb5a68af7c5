-- args: dungeon
-- options: --seed 3 --no-raster
-- The Cinder Owlet, with its mother across the room, at the level that the story brings Maren to
-- the nest. Born of the Owl's fire, it is only warmed by Maren's Spark;
-- beside Maren, while its mother stands, its pecks spark with embers, and her blows send it home.
local check = require "check"
local battle_menu = require "battle_menu"
local beside = require "beside_maren"
local foe_hp = require "foe_hp"
local put_beside = require "put_beside"

local CINDER_OWL, OWLET = 210, 410
local LEVEL = 3
local MAREN_LEVEL = 6
local AS_BOSS = 1
local STRIKES = 16
local WATCH_FRAMES = 60

--- Maren casts Spark, the second of her skills, at the owlet.
local function spark()
    check.equal(beside.face(OWLET), true)
    battle_menu.choose(battle_menu.skills)
    key("Down")
    frames(4)
    key("Enter")
    frames(WATCH_FRAMES)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(10)
check.equal(game(("return DAT_ToName(%d)"):format(OWLET)), "Cinder Owlet")
-- Across the room: four cells off, or as far as the room lets her, on the first side with
-- ground for her.
local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
local mother = 0
for _, reach in ipairs({4, 3, 2}) do
    for _, way in ipairs({{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) do
        if mother == 0 then
            mother = game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, %d, 0, 0)"):format(
                CINDER_OWL, x + reach * way[1], z + reach * way[2], LEVEL, AS_BOSS))
        end
    end
end
check.equal(mother ~= 0, true)
check.equal(put_beside(OWLET, LEVEL) ~= 0, true)
frames(10)

local owlet = foe_hp(OWLET)
spark()
screenshot("owlet_spark.png")
print(("the owlet after a Spark: %s of %s"):format(tostring(foe_hp(OWLET)), owlet))
check.equal(foe_hp(OWLET), owlet)

-- Each blow waits for the turns of the mother and her brood to be played out, and is struck at
-- the owlet, whoever else stands round Maren.
local hp = gauges()
local strikes = 0
while foe_hp(OWLET) and strikes < STRIKES do
    check.equal(beside.face(OWLET), true)
    key("Enter")
    frames(WATCH_FRAMES)
    strikes = strikes + 1
    screenshot(("owlet_%02d.png"):format(strikes))
end
print(("the owlet sent home in %d strikes; Maren lost %d"):format(strikes, hp - gauges()))
check.equal(foe_hp(OWLET), nil)
check.equal(foe_hp(CINDER_OWL) ~= nil, true)
