-- args: camp
-- options: --no-raster
-- A new game that starts in the camp: the camp fire's menu first, then each place of Granny
-- Orla's yard, each entered and left again with the cancel key.
local check = require "check"
local yard = require "yard"

local PLACES = 7 -- the camp fire, the stall, the word trader, the bench, the chest, the parcels, the barn

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)

for place = 1, PLACES do
    yard.go(place)
    screenshot(("camp_place_%d.png"):format(place))
    key("Space")
    check.eventually(function() return top() == "Script" end)
end
print("every place of the yard was visited")
