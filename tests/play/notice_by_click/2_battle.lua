-- args: dungeon
-- options: --seed 3 --no-raster
-- Over a floor the same: with nothing underfoot its notice is clicked away, and the battle menu
-- below still has the cursor on Underfoot, from where Down, Down and Enter switch the leader.
local check = require "check"
local battle_menu = require "battle_menu"
local screen = require "screen"

local MAREN, TOBIN = 10, 20
local NOTICE_X, NOTICE_Y = 640, 360

battle_menu.wait_for_battle()
for _, button in ipairs({"left", "right"}) do
    check.equal(battle_menu.leader(), MAREN)
    battle_menu.choose(battle_menu.underfoot)
    screen.point(NOTICE_X, NOTICE_Y)
    frames(5)
    screen.click(NOTICE_X, NOTICE_Y, button)
    frames(30)
    check.equal(top(), "Camp")
    key("Down")
    frames(4)
    key("Down")
    frames(4)
    key("Enter")
    frames(30)
    check.equal(battle_menu.leader(), TOBIN)
    key("Enter")              -- and back to Maren
    frames(30)
    battle_menu.back_in_battle()
end
print("a click closed the notice over the floor and nothing under it")
