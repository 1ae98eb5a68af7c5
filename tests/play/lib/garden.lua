-- The lantern garden's menu, for play scripts: local garden = require "garden"
--
-- In the garden a right click, Escape or the pad's B opens the menu; its choices are taken with
-- the keys, as a player would.
local check = require "check"
local screen = require "screen"

local garden = {}

--- How many entries a page of a list shows before its "More..." and "Back".
garden.page = 13
--- The menu's entries, the same before an effect has played and after.
garden.rows = {again = 1, family = 2, place = 3, walk = 4, leave = 5}

--- The families of the garden's list, and the effects of one of them: asked of the game's script.
function garden.family_count()
    return game("return #garden_effects")
end

function garden.family_name(family)
    return game(("return garden_effects[%d].name[1]"):format(family))
end

function garden.effect_count(family)
    return game(("return #garden_effects[%d].effects"):format(family))
end

function garden.number(family, effect)
    return game(("return garden_effects[%d].effects[%d][1]"):format(family, effect))
end

--- Opens the menu from the garden by `how`: "right" for a right click, or a key's name.
function garden.open(how)
    check.equal(top(), "EffTest")
    if how == "right" then
        screen.click(900, 300, "right")
    else
        key(how)
    end
    check.eventually(function() return top() == "Script" end, 30)
    frames(15)
end

--- Takes the `index`-th choice of the menu that is shown, from 1.
function garden.take(index)
    for _ = 2, index do
        key("Down")
        frames(2)
    end
    key("Enter")
    frames(10)
end

--- Takes the `index`-th item of a paged list, paging on with "More..." as far as it lies.
local function take_from_pages(index)
    for _ = 1, math.floor((index - 1) / garden.page) do
        garden.take(garden.page + 1)
    end
    garden.take((index - 1) % garden.page + 1)
end

--- From the open menu, plays effect `effect` of `family` and waits until the garden is back. A
--- family's list begins with the whole family, so its effects come one later.
function garden.play(family, effect)
    garden.take(garden.rows.family)
    take_from_pages(family)
    take_from_pages(effect + 1)
    check.eventually(function() return top() == "EffTest" end, 30)
end

--- How many effects of the family being played whole are still to begin.
function garden.run_left()
    return game("return EFFTEST_WaitingEffects()")
end

--- From the open menu, plays the whole of `family`, one effect after another, and waits until the
--- last has begun; with `hurry`, Control is held meanwhile, which runs the garden four times as
--- fast.
function garden.play_family(family, hurry)
    garden.take(garden.rows.family)
    take_from_pages(family)
    take_from_pages(1)
    check.eventually(function() return top() == "EffTest" end, 30)
    if hurry then
        hold("Ctrl")
    end
    -- Each effect begins half a second after the one before; the limit leaves room to spare.
    check.eventually(function() return garden.run_left() == 0 end,
                     60 * garden.effect_count(family))
    if hurry then
        release("Ctrl")
    end
end

--- Waits up to `limit` frames for the effect just played to show itself; answers whether it did.
function garden.seen(limit)
    for _ = 1, limit or 30 do
        if effects() > 0 then
            return true
        end
        frames(1)
    end
    return false
end

return garden
