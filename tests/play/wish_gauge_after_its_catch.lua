-- args: dungeon
-- options: --seed 7 --no-raster
-- A wish that sends foes home is paid for after the glow it earned: the gauge then shows what the
-- party holds, the log tells of no wish as ready that the price has put out of reach again, and
-- a save and a load give back that same gauge. Maren holds 45 DP; Glimmer Chorus (30) sends three
-- puddles home, whose glow would reach Lantern Lullaby (50) before the price is taken.
local battle_menu = require "battle_menu"
local check = require "check"
local put_beside = require "put_beside"
local slots = require "slot_files"
local told = require "told"

local PUDDLE, SLOT = 110, 3
local LULLABY_COST = 50

local function dp()
    return select(6, gauges())
end

local function shown_dp()
    return select(7, gauges())
end

--- Back in the battle, once the wish and whatever it opened have played out.
local function back_in_battle()
    frames(300)
    battle_menu.close_over_battle()
    check.equal(top(), "Battle")
end

battle_menu.wait_for_battle()
frames(120)
game("_BTL_TestStatus(5, 1.0, 12, 45, 0, 0, 100, 3, 1.0)")
frames(30)
for _ = 1, 3 do
    check.equal(put_beside(PUDDLE, 1) ~= 0, true)
end
frames(20)
local foes = game("return BTL_GetEnemyCount()")

battle_menu.choose(battle_menu.wishes)
key("Enter") -- Glimmer Chorus, the first wish
back_in_battle()
check.equal(game("return BTL_GetEnemyCount()") < foes, true)
local held = dp()
print(("after the wish the party holds %d DP, and the gauge shows %d"):format(held, shown_dp()))
check.equal(held < LULLABY_COST, true)
check.equal(shown_dp(), held)
check.equal(told("Lantern Lullaby is ready!"), 0)

slots.save_battle(SLOT)
slots.load_battle(SLOT)
check.equal(dp(), held)
check.equal(shown_dp(), held)
