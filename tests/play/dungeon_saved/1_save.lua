-- args: dungeon
-- options: --seed 7 --no-raster
-- The party walks the hollow's first floor for a while; right after one more step, while it still
-- plays out, F6 opens the system menu and the game is saved into slot 3. The menu waits for the
-- step, so the save holds the battle as the player sees it at rest.
local battle_state = require "battle_state"
local check = require "check"
local slots = require "slot_files"
local walker = require "walker"

local SLOT = 3

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
local at_start = battle_state.line()
walker.explore_floor(900)
check.equal(walker.floor(), 1)
-- A step that the floor allows, with F6 pressed as soon as the player has moved.
local x, z = walker.cell()
for _, way in ipairs(walker.keys.ways) do
    hold(way)
    for _ = 1, 40 do
        frames(1)
        local nx, nz = walker.cell()
        if nx ~= x or nz ~= z then
            break
        end
    end
    release(way)
    local nx, nz = walker.cell()
    if nx ~= x or nz ~= z then
        break
    end
end
slots.save_battle(SLOT)
frames(30)

local saved = battle_state.line()
print("saved: " .. saved)
check.equal(saved ~= at_start, true)
local file = assert(io.open(battle_state.file, "w"))
file:write(saved)
file:close()
