-- args: camp
-- options: --no-raster
-- A new game that starts in the camp: the camp fire's menu first, then each place of Granny
-- Orla's yard, each entered and left again with the cancel key.
local check = require "check"

local PLACES = 7 -- the camp fire, the stall, the word trader, the bench, the chest, the parcels, the barn

check.eventually(function() return top() == "Camp" end)
frames(20)
key("Space")
check.eventually(function() return top() == "Script" end)

for place = 1, PLACES do
    -- The yard's question, a click to complete it and one to go on, then its choices.
    frames(30)
    click(640, 200)
    frames(3)
    click(640, 200)
    frames(30)
    for _ = 2, place do
        key("Down")
        frames(2)
    end
    key("Enter")
    check.eventually(function() return top() == "Camp" end)
    frames(20)
    screenshot(("camp_place_%d.png"):format(place))
    key("Space")
    check.eventually(function() return top() == "Script" end)
end
print("every place of the yard was visited")
