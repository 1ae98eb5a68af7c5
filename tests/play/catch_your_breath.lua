-- args: dungeon
-- options: --seed 7 --no-raster
-- The wish Catch Your Breath, made from the camp's menu over a battle: the worn-out glimmoth
-- rests for four turns, keeping by Maren and mending, and leaves a puddle beside it alone.
local battle_menu = require "battle_menu"
local check = require "check"
local turns = require "turns"
local walker = require "walker"

local GLIMMOTH, PUDDLE = 160, 110
local RESTING = 0x240000B2
local CATCH_YOUR_BREATH = 0x100005C0
local WATCH_FRAMES = 60


check.eventually(function() return top() == "Battle" end, 600)
frames(120)
-- Maren at level 5 with the DP of many fights; the glimmoth worn down to a third.
game("_BTL_TestStatus(5, 1.0, 12, 100, 0, 0, 100, 3, 0.3)")
frames(30)
local moth = walker.unit(GLIMMOTH)
check.equal(moth ~= nil, true)

battle_menu.choose(battle_menu.wishes, true)
battle_menu.go_to_skill(CATCH_YOUR_BREATH, "wishes")
screenshot("catch_your_breath_chosen.png")
key("Enter")
frames(120)
battle_menu.close_over_battle()
check.equal(top(), "Battle")
check.equal(check.has(walker.unit(GLIMMOTH).conditions, RESTING), true)

-- Resting, it mends a turn on.
local moth_hp = walker.unit(GLIMMOTH).hp
turns.wait(WATCH_FRAMES)
local mended = walker.unit(GLIMMOTH).hp
check.equal(mended > moth_hp, true)
print(("resting, the glimmoth mended from %d to %d HP"):format(moth_hp, mended))

-- A puddle beside the glimmoth: while it rests, it leaves the puddle alone.
local at = walker.unit(GLIMMOTH)
local placed = 0
for _, way in ipairs({{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) do
    placed = game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, 3, 0, 0, 0)"):format(PUDDLE,
        at.x + way[1], at.z + way[2]))
    if placed ~= 0 then
        break
    end
end
check.equal(placed ~= 0, true)
frames(10)
local puddle_hp = walker.unit(PUDDLE).hp
for _ = 1, 2 do
    turns.wait(WATCH_FRAMES)
end
screenshot("resting.png")
check.equal(check.has(walker.unit(GLIMMOTH).conditions, RESTING), true)
check.equal(walker.unit(PUDDLE) and walker.unit(PUDDLE).hp, puddle_hp)
