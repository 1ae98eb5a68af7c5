-- Growing the leader a level in a play case: local level_up = require "level_up"
--
-- Puddles are put beside Maren, and she strikes them with plain blows until she gains a level.
-- A new puddle comes when none is left beside her, so that they do not crowd round her.
local keep_beside = require "keep_beside"

local level_up = {}

local PUDDLE = 110
local BLOWS = 60

--- Strikes puddles put beside her until her level rises, then calls `raised()` (the frames right
--- after the blow that raised her); answers whether it rose.
function level_up.by_blows(raised)
    local level = game("return BTL_GetPlayerLevel()")
    for _ = 1, BLOWS do
        keep_beside(PUDDLE, 2)
        key("Tab")
        frames(4)
        key("Enter")
        frames(4)
        if game("return BTL_GetPlayerLevel()") > level then
            raised()
            return true
        end
        frames(40)
    end
    return false
end

return level_up
