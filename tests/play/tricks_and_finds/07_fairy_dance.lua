-- args: dungeon
-- options: --seed 2 --no-raster
-- A capling beside Maren dances a fairy ring: a trap of the floor's list hides within three
-- steps of it.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"

local CAPLING = 130
-- What the dance lays: the floor's list of thorns, snares and fairy rings.
local DANCED = {[1031] = true, [1032] = true, [1100] = true}

--- The hidden traps of the dance's kinds within three steps of the capling beside Maren.
local function danced()
    local capling = tricks.beside(CAPLING)
    return capling and tricks.traps(function(trap)
        local far = math.max(math.abs(trap.x - capling.x), math.abs(trap.z - capling.z))
        return trap.hidden and DANCED[trap.id] and far <= 3
    end) or 0
end

tricks.start()
callers.another(CAPLING, 3)
local before = danced()
tricks.watch(CAPLING, 3, function() return danced() > before end, "fairy ring danced")
screenshot("fairy_dance.png")
check.equal(danced() - before <= 2, true)
