-- args: dungeon
-- options: --seed 7 --no-raster
-- On the hollow's first floor the middle button and the display keys step the radar through its
-- three looks: hidden, the small map and the large map. The last look is saved into slot 4.
local check = require "check"
local slots = require "slot_files"
local screen = require "screen"

local SLOT = 4
local HIDDEN, SMALL, LARGE = 1, 2, 3

local function mode()
    return game("return DAT_GetSigned(5)")
end

check.eventually(function() return top() == "Battle" end, 600)
frames(90)
local shown = mode()
print("the floor opens with the radar in look " .. shown)
local steps = {
    {"click", LARGE}, {"click", HIDDEN}, {"click", SMALL},
    {"End", LARGE}, {"End", HIDDEN}, {"Home", LARGE}, {"Home", SMALL}, {"Home", HIDDEN},
    {"End", SMALL}, {"End", LARGE},
}
if shown ~= SMALL and shown ~= 0 then
    error("the floor opened with look " .. shown)
end
for _, step in ipairs(steps) do
    local input, expected = step[1], step[2]
    if input == "click" then
        screen.click(640, 360, "middle")
    else
        key(input)
    end
    check.eventually(function() return mode() == expected end, 60)
    frames(20)
    screenshot(("radar_%s_%d.png"):format(input, expected))
end

slots.save_battle(SLOT)
frames(30)
check.equal(mode(), LARGE)
