-- args: effects
-- options: --no-raster
-- The lantern garden's menu, played by input alone: opened by Escape, a right click and the pad's
-- B in turn, it plays an effect of every family on Maren and on the straw target, plays the last
-- one again, goes back to the walk when cancelled, and leaves for the title. Run with pixels, its
-- screenshots are the effect sheet of docs/images (tools/effect_sheet.sh).
local check = require "check"
local garden = require "garden"

local OPENERS = {"Escape", "right", "Pad2"}

check.eventually(function() return top() == "EffTest" end)
frames(30)

-- The first effect, before there is one to play again.
garden.open("Escape")
screenshot("menu.png")
garden.play(1, 1, garden.first)

-- One effect of each family, spread over the family's list, half of them on the target.
local families = garden.family_count()
check.equal(families > 20, true)
local shown = 0
for family = 1, families do
    garden.open(OPENERS[family % #OPENERS + 1])
    if family == math.floor(families / 2) then
        garden.take(garden.later.place)
    end
    local count = garden.effect_count(family)
    garden.play(family, (family * 7) % count + 1)
    if garden.seen(30) then
        shown = shown + 1
    end
    -- Early, while the shortest blows and sparks are still to be seen.
    frames(8)
    screenshot(("family_%02d %s.png"):format(family, garden.family_name(family)))
    frames(12)
    -- Whatever lingers is let go before the next.
    frames(40)
end
-- A few effects only sound, or wait for a holder; every other family shows something.
check.equal(shown >= families - 3, true)

-- Again plays the last effect once more.
garden.open("Escape")
garden.take(garden.later.again)
check.eventually(function() return top() == "EffTest" end, 30)

-- A cancel goes back to the walk, which goes on.
frames(120)
garden.open("right")
key("Escape")
check.eventually(function() return top() == "EffTest" end, 30)
hold("Left")
frames(30)
release("Left")

-- Walk on, then leave.
garden.open("Pad2")
garden.take(garden.later.walk)
check.eventually(function() return top() == "EffTest" end, 30)
frames(10)
garden.open("Escape")
garden.take(garden.later.leave)
check.eventually(function() return top() == "Title" end, 300)
