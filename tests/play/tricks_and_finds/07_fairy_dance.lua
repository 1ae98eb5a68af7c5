-- args: dungeon
-- options: --seed 2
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
    local n = 0
    for _, trap in ipairs(floor_map().traps) do
        local far = capling and math.max(math.abs(trap.x - capling.x), math.abs(trap.z - capling.z))
        if trap.hidden and DANCED[trap.id] and far and far <= 3 then
            n = n + 1
        end
    end
    return n
end

tricks.start()
callers.another(CAPLING, 3)
local before = danced()
tricks.watch(CAPLING, 3, function() return danced() > before end, "fairy ring danced")
screenshot("fairy_dance.png")
check.equal(danced() - before <= 2, true)
