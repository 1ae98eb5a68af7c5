-- args: dungeon
-- options: --seed 11 --no-raster
-- A flitter latches onto Maren and she strikes it down while it clings to her: with nobody left
-- holding her, the hold ends with it, and her very next step takes her away. Until then no way
-- had taken her from where she stood.
local check = require "check"
local latch = require "latch"
local told = require "told"
local walker = require "walker"
local worn = require "worn"

local FLITTER = 140
local WATCH_FRAMES = 60
local STEPS = {"Up", "Right", "Down", "Left"}

local beside, face = walker.beside, walker.face

local held = latch.held

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
worn.rest(6)
check.equal(latch.wait(), true)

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
check.equal(walker.step_any(STEPS), true)
