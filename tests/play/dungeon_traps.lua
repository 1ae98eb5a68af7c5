-- args: dungeon
-- options: --seed 2 --no-raster
-- Traps on the hollow's first floor. A thorn trap is laid on a cell that the party has just left,
-- hidden as its kind says; stepping back in springs it, and the thorns hurt. A root snare laid the
-- same way holds the party fast, so that the next step goes nowhere; the log tells of roots that
-- hold her, not of numbness.
local check = require "check"
local told = require "told"
local trap_steps = require "trap_steps"
local walker = require "walker"

local THORN_TRAP, ROOT_SNARE = 1031, 1032
-- Tries at most on a trap: now and then one is stepped on without going off.
local TRIES = 6

--- Lays a trap of `id` where the party stands, then steps off and back onto it, and runs `wait`
--- frames. Answers the way off (whose cell is open), and the HP before stepping in.
local function lay_and_step_in(id, wait)
    local x, z = walker.cell()
    local way, before, stepped = trap_steps.lay_and_step_in(id)
    check.equal(stepped, true)
    frames(wait)
    check.equal(table.concat({walker.cell()}, ","), x .. "," .. z)
    return way, before
end

check.eventually(function() return top() == "Battle" end, 600)
check.equal(walker.floor(), 1)
frames(60)

local hurt = false
for _ = 1, TRIES do
    local _, before = lay_and_step_in(THORN_TRAP, 30)
    screenshot("thorn_trap.png")
    frames(90)
    if gauges() < before then
        hurt = true
        break
    end
end
check.equal(hurt, true)

-- Off the thorns first, so that the snares are laid on cells of their own.
trap_steps.step_off()
local held = false
for _ = 1, TRIES do
    local off = lay_and_step_in(ROOT_SNARE, 0)
    -- Held, the party cannot step off at once; a snare that did not go off lets it walk on.
    if not walker.step(walker.keys.ways[off]) then
        screenshot("root_snare.png")
        held = true
        break
    end
end
check.equal(held, true)
check.equal(told("Roots wind round") > 0, true)
check.equal(told("is held fast!") > 0, true)
check.equal(told("numb"), 0)

-- The roots hold her for a few turns only: striking where she stands lets them go by, and then
-- a step takes her off the cell.
for _ = 1, 8 do
    if told("is free again.") > 0 then
        break
    end
    walker.attack()
end
check.equal(told("is free again.") > 0, true)
local moved = false
for way = 1, 4 do
    if walker.step(walker.keys.ways[way]) then
        moved = true
        break
    end
end
check.equal(moved, true)
