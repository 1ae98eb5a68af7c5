-- options: --no-raster
-- A new process loads the camp's save again, and the friends walk in Granny Orla's lantern
-- garden: from its menu they play effects of every family, some on Maren and some on the straw
-- target, and go back to the yard.
local check = require "check"
local journey = require "journey"
local garden = require "garden"

-- How many effects of each family are played, spread over its list.
local EACH_FAMILY = 2

journey.load_from_title(journey.camp_slot)
journey.leave_fire_for(journey.garden)
check.eventually(function() return top() == "EffTest" end, 300)
frames(30)

garden.open("Escape")
garden.play(1, 1, garden.first)
local played, seen = {}, 0
for family = 1, garden.family_count() do
    local count = garden.effect_count(family)
    for turn = 1, math.min(EACH_FAMILY, count) do
        garden.open(turn == 2 and "right" or "Escape")
        if turn == 2 then
            garden.take(garden.later.place)
        end
        local effect = (family * 5 + turn * math.ceil(count / EACH_FAMILY)) % count + 1
        garden.play(family, effect)
        played[#played + 1] = garden.number(family, effect)
        if garden.seen(20) then
            seen = seen + 1
        end
        frames(30)
    end
end
check.equal(seen >= #played - 6, true)

-- Leaving the garden brings the yard's question back.
garden.open("Escape")
garden.take(garden.later.leave)
check.eventually(function() return top() == "Script" and effects() == 0 end, 120)
