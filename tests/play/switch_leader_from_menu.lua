-- args: dungeon
-- options: --seed 3 --no-raster
-- The battle menu's Switch leader row hands the lead to the next member, by a click on the row and
-- by Enter, and the menu stays open for another change; the leader key does it in the menu too.
-- Back on the floor the battle goes on, and the leader key there still takes its turn.
local check = require "check"
local battle_menu = require "battle_menu"
local screen = require "screen"

local MAREN, TOBIN = 10, 20
--- The row's middle in the design's pixels.
local SWITCH_ROW_X, SWITCH_ROW_Y = 174, 250

battle_menu.wait_for_battle()
check.equal(battle_menu.leader(), MAREN)

-- By mouse: a right click opens the menu, a click on the row changes the leader, a second click
-- changes it back.
battle_menu.open(true)
screen.click(SWITCH_ROW_X, SWITCH_ROW_Y)
frames(30)
check.equal(battle_menu.leader(), TOBIN)
check.equal(top(), "Camp")
screen.click(SWITCH_ROW_X, SWITCH_ROW_Y)
frames(30)
check.equal(battle_menu.leader(), MAREN)
battle_menu.back_in_battle()

-- By keys: the row, then the leader key, both with the menu open.
battle_menu.choose(battle_menu.switch_leader)
check.equal(battle_menu.leader(), TOBIN)
check.equal(top(), "Camp")
key("Z")
frames(30)
check.equal(battle_menu.leader(), MAREN)
battle_menu.back_in_battle()

-- The floor is the player's again.
key("Z")
check.eventually(function()
    frames(10)
    return battle_menu.leader() == TOBIN
end, 30)
