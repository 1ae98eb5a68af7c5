-- args: dungeon
-- options: --seed 7 --no-raster
-- A load in a battle shows from its first frame the DP that was saved: the gauge draws the save's
-- DP, not what the battle before the load held or drew, nor a roll up to it from nothing. The
-- party holds 45 DP when it saves and 10 when it loads.
local battle_menu = require "battle_menu"
local check = require "check"
local slots = require "slot_files"
local turns = require "turns"

local SLOT = 3

local function drawn_dp()
    return select(8, gauges())
end

local function held_dp()
    return select(6, gauges())
end

battle_menu.wait_for_battle()
frames(120)
game("_BTL_TestStatus(5, 1.0, 12, 45, 0, 0, 100, 3, 1.0)")
turns.wait(120)
check.equal(held_dp(), 45)
slots.save_battle(SLOT)
game("_BTL_TestStatus(5, 1.0, 12, 10, 0, 0, 100, 3, 1.0)")
turns.wait(120)
check.equal(held_dp(), 10)

slots.load_battle_at_once(SLOT)
local seen = {}
for _ = 1, 90 do
    local drawn = drawn_dp()
    if drawn ~= nil then
        seen[#seen + 1] = drawn
    end
    frames(1)
end
print("drawn after the load: " .. table.concat(seen, " "))
check.equal(held_dp(), 45)
check.equal(#seen > 0, true)
for _, drawn in ipairs(seen) do
    check.equal(drawn, 45)
end
