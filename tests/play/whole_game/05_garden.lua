-- options: --no-raster
-- A new process loads the camp's save again, and the friends walk in Granny Orla's lantern
-- garden: from its menu they play every family whole, one effect after another, holding Control
-- to hurry the garden along, every other family on the straw target; they play one effect by
-- itself, play the last family again and cut it short, and go back to the yard.
local check = require "check"
local journey = require "journey"
local garden = require "garden"

journey.load_from_title(journey.camp_slot)
journey.leave_fire_for(journey.garden)
check.eventually(function() return top() == "EffTest" end, 300)
frames(30)

garden.open("Escape")
garden.play(1, 1)
check.equal(garden.seen(20), true)

local families, shown = garden.family_count(), 0
for family = 1, families do
    garden.open(family % 2 == 0 and "right" or "Escape")
    -- Each family plays where the one before it did not.
    if family > 1 then
        garden.take(garden.rows.place)
    end
    garden.play_family(family, true)
    if effects() > 0 then
        shown = shown + 1
    end
end
-- A few families end in an effect that only sounds or waits for a holder.
check.equal(shown >= families - 3, true)

-- "Again" plays the last family whole once more; opening the menu cuts it short.
garden.open("Escape")
garden.take(garden.rows.again)
check.eventually(function() return garden.run_left() > 0 end, 30)
garden.open("right")
check.equal(garden.run_left(), 0)

-- Leaving the garden brings the yard's question back.
garden.take(garden.rows.leave)
check.eventually(function() return top() == "Script" and effects() == 0 end, 120)
-- The yard after the garden is a save point of its own, which the load check comes back to.
journey.save_now(4)
