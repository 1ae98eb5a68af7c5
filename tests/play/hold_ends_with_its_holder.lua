-- args: dungeon
-- options: --seed 11 --no-raster
-- A flitter latches onto Maren and she strikes it down while it clings to her: with nobody left
-- holding her, the hold ends with it, and her very next step takes her away. Until then no way
-- had taken her from where she stood.
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local FLITTER, HOLD = 140, 0x24000007
local WATCH_FRAMES = 60
local STEPS = {"Up", "Right", "Down", "Left"}

--- The creature of `id` beside the leader, or nil.
local function beside(id)
    local x, z = walker.cell()
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and math.abs(unit.x - x) <= 1 and math.abs(unit.z - z) <= 1 then
            return unit
        end
    end
end

--- Turns the leader to `unit` by the key that turns from foe to foe.
local function face(unit)
    local steps = {[0] = {0, -1}, [1] = {1, -1}, [2] = {1, 0}, [3] = {1, 1}, [4] = {0, 1},
                   [5] = {-1, 1}, [6] = {-1, 0}, [7] = {-1, -1}}
    for _ = 1, 8 do
        local x, z = walker.cell()
        local step = steps[game("return BTL_GetPlayerDir()")]
        if x + step[1] == unit.x and z + step[2] == unit.z then
            return
        end
        key("Tab")
        frames(10)
    end
end

local function held()
    return check.has(floor_map().conditions, HOLD)
end

--- Waits, with a flitter beside her, until one has latched onto Maren.
local function latched()
    for _ = 1, 60 do
        if not beside(FLITTER) then
            worn.rest(6)
            check.equal(put_beside(FLITTER, 4) ~= 0, true)
            frames(10)
        end
        walker.screen_free()
        turns.wait(WATCH_FRAMES)
        walker.screen_free()
        if held() then
            return true
        end
    end
    return false
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
worn.rest(6)
check.equal(latched(), true)

-- Held, no way takes her away.
local x, z = walker.cell()
walker.screen_free()
check.equal(walker.step(STEPS[1]), nil)
check.equal(select(1, walker.cell()) == x and select(2, walker.cell()) == z, true)

-- She strikes the flitter that clings to her until it falls.
local fell = false
for _ = 1, 10 do
    local flitter = beside(FLITTER)
    if not flitter then
        fell = true
        break
    end
    face(flitter)
    walker.screen_free()
    key("Enter")
    frames(WATCH_FRAMES)
    walker.screen_free()
end
check.equal(fell, true)
check.equal(told("Flitter leaves the floor.") >= 1, true)
screenshot("holder_fell.png")
check.equal(held(), false)

-- Free of it, she steps away at once.
local moved = false
for _, name in ipairs(STEPS) do
    walker.screen_free()
    if walker.step(name) then
        moved = true
        break
    end
end
check.equal(moved, true)
