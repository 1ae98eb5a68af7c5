-- args: dungeon
-- options: --seed 2 --no-raster
-- A wisp beside Maren bobs about, and its lures hide on a few cells of the rooms.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"

local WISP = 180
local FAIRY_RING, THORN_TRAP = 1100, 1031

--- How many hidden fairy rings and thorn traps the floor holds.
local function lures()
    return tricks.traps(function(trap)
        return trap.hidden and (trap.id == FAIRY_RING or trap.id == THORN_TRAP)
    end)
end

tricks.start()
local before = lures()
callers.another(WISP, 3)
tricks.watch(WISP, 3, function() return lures() > before end, "lures hidden")
screenshot("wisp_lures.png")
print(("%d lures hidden"):format(lures() - before))
check.equal(lures() - before <= 8, true)
