-- args: camp
-- options: --no-raster
-- Tobin juggles on the front of Granny Orla's stage: the apples, the pear and the leaf fly by their
-- curves while the pages are read with clicks, and at the bow every picture is put away again. A
-- second show, skipped through with Ctrl, leaves nothing behind either.
local check = require "check"
local yard = require "yard"

local FRUIT = {"apple_1", "apple_2", "apple_3", "pear", "leaf"}
local shot = "juggle_" .. game("return _GetLanguage()")

local function any_fruit()
    for _, layer in ipairs(FRUIT) do
        if yard.shown(layer) then
            return true
        end
    end
    return false
end

yard.wait_for_camp()
yard.leave()
yard.go_to_stage(yard.juggle)
check.eventually(function() return yard.shown("apple_1") end, 120)
-- Each apple flies from hand to hand: partway through a throw it is neither in a hand nor still.
local seen = {}
for page = 1, 16 do
    if not yard.shown("s_tobin") then
        break
    end
    frames(50)
    for _, layer in ipairs(FRUIT) do
        seen[layer] = seen[layer] or yard.shown(layer)
    end
    screenshot(("%s_%02d.png"):format(shot, page))
    yard.turn_page()
end
check.eventually(function() return not yard.shown("s_tobin") end, 120)
frames(30)
for _, layer in ipairs(FRUIT) do
    check.equal(seen[layer], true)
end
check.equal(any_fruit(), false)

-- Again, with Ctrl held: the effects are skipped, and the show still ends clean.
yard.go_to_stage(yard.juggle)
check.eventually(function() return yard.shown("apple_1") end, 120)
hold("Ctrl")
check.eventually(function() return not yard.shown("s_tobin") end, 600)
release("Ctrl")
frames(30)
check.equal(any_fruit(), false)
print("Tobin juggled, twice")
