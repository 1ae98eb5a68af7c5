-- args: dungeon
-- options: --seed 2 --no-raster
-- A shiny button held out by keys: a pebblet does not care, but Pilfer, the greedy magpie, stares
-- at it until it dozes off or is muddled.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"
local walker = require "walker"

local BUTTON, PEBBLET, PILFER = 0x06200502, 170, 190
local SLEEP, CONFUSION = 0x24000004, 0x24000003
-- Buttons at most: a creature shrugs off what dazzles it now and then.
local TRIES = 4
-- Frames after the use by which all that the button played has ended.
local GLINT_FRAMES = 150

tricks.start()
callers.another(PEBBLET, 3)
tricks.give(BUTTON)
local calm = effects()
check.equal(walker.use_item({BUTTON}), true)
frames(30)
check.equal(tricks.holds(tricks.unit(PEBBLET).conditions, {SLEEP, CONFUSION}), false)
-- The button's glint is over in a second or two: nothing of it stays on the pebblet's cell.
frames(GLINT_FRAMES)
check.equal(effects(), calm)

-- The pebblet goes home, and Pilfer comes in its place.
game("_BTL_ResetStatus(false)")
for _ = 1, 20 do
    if tricks.count(PEBBLET) == 0 then
        break
    end
    walker.attack()
end
check.equal(tricks.count(PEBBLET), 0)
callers.another(PILFER, 3)
local dazzled = false
for _ = 1, TRIES do
    tricks.give(BUTTON)
    check.equal(walker.screen_free(), true)
    check.equal(walker.use_item({BUTTON}), true)
    frames(30)
    local pilfer = tricks.unit(PILFER)
    if pilfer and tricks.holds(pilfer.conditions, {SLEEP, CONFUSION}) then
        dazzled = true
        break
    end
end
screenshot("shiny_button.png")
check.equal(dazzled, true)
