-- args: dungeon
-- options: --seed 2 --no-raster
-- An emberpup beside Maren stamps at her, and embers smoulder in view under her and a step beyond.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"

local EMBERPUP = 200

local function traps_in_view()
    return tricks.traps(function(trap) return not trap.hidden end)
end

tricks.start()
local before = traps_in_view()
callers.another(EMBERPUP, 3)
tricks.watch(EMBERPUP, 3, function() return traps_in_view() > before end, "embers smoulder")
frames(120)
screenshot("hot_paws.png")
print(("%d embers in view"):format(traps_in_view() - before))
check.equal(traps_in_view() - before <= 2, true)
