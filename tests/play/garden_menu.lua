-- args: effects
-- options: --no-raster
-- The lantern garden's menu, played by input alone: opened by Escape, a right click and the pad's
-- B in turn, it plays an effect of every family on Maren and on the straw target, plays the last
-- one again, goes back to the walk when cancelled, and leaves for the title. Its rows stay where
-- they are, whether or not an effect has played. Run with pixels, its screenshots are the effect
-- sheet of docs/images (tools/effect_sheet.sh).
local check = require "check"
local garden = require "garden"

local OPENERS = {"Escape", "right", "Pad2"}

-- The looks that the battle's rows show, so that a family plays what a player meets there; a
-- family without one plays an effect from the middle of its list.
local MET_IN_BATTLE = {}
for _, number in ipairs({36, 318, 675, 557, 722, 41, 704, 34, 14, 39, 504, 9, 154, 570, 110, 63,
                         435, 592, 84, 468, 181, 690, 21, 578, 464, 441, 264, 446, 601, 400,
                         330}) do
    MET_IN_BATTLE[number] = true
end

--- The place in `family`'s list of the effect that it plays.
local function shown_effect(family)
    local count = garden.effect_count(family)
    for effect = 1, count do
        if MET_IN_BATTLE[garden.number(family, effect)] then
            return effect
        end
    end
    return (family * 7) % count + 1
end

-- Frames after an effect has begun at which the sheet's pictures are taken: the sheet shows the
-- one that differs most from the calm garden.
local MOMENTS = {6, 16, 30}

check.eventually(function() return top() == "EffTest" end)
frames(30)
screenshot("calm.png")

-- The rows stand where they will stay: before anything has played, Again keeps the menu open,
-- and the walk is on its own row already.
garden.open("Escape")
screenshot("menu.png")
garden.take(garden.rows.again)
check.equal(top(), "Script")
garden.take(garden.rows.walk)
check.eventually(function() return top() == "EffTest" end, 30)
check.equal(effects(), 0)

-- The first effect.
garden.open("Escape")
garden.play(1, 1)

-- One effect of each family, the one that the battle shows where there is one, half of them on
-- the target.
local families = garden.family_count()
check.equal(families > 20, true)
local shown = 0
for family = 1, families do
    garden.open(OPENERS[family % #OPENERS + 1])
    if family == math.floor(families / 2) then
        garden.take(garden.rows.place)
    end
    garden.play(family, shown_effect(family))
    if garden.seen(30) then
        shown = shown + 1
    end
    local waited = 0
    for moment, at in ipairs(MOMENTS) do
        frames(at - waited)
        waited = at
        screenshot(("family_%02d_%d %s.png"):format(family, moment, garden.family_name(family)))
    end
    -- Whatever lingers is let go before the next.
    frames(40)
end
-- A few effects only sound, or wait for a holder; every other family shows something.
check.equal(shown >= families - 3, true)

-- Again plays the last effect once more.
garden.open("Escape")
garden.take(garden.rows.again)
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
garden.take(garden.rows.walk)
check.eventually(function() return top() == "EffTest" end, 30)
frames(10)
garden.open("Escape")
garden.take(garden.rows.leave)
check.eventually(function() return top() == "Title" end, 300)
