-- args: dungeon
-- options: --seed 3 --no-raster
-- Once the party's best level is four, Tobin has shown Maren how to bake a treat: it is among her
-- skills then, and not before.
local check = require "check"

local BAKE_A_TREAT = 0x100000A1

local function knows_it()
    for _, skill in ipairs(skills()) do
        if skill.id == BAKE_A_TREAT then
            return true
        end
    end
    return false
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(knows_it(), false)
game("BTL_SetPlayerLevel(4) _BTL_ResetStatus(false)")
frames(30)
check.equal(knows_it(), true)
