-- Growing the leader a level in a play case: local level_up = require "level_up"
--
-- Puddles are put beside Maren, and she strikes them with plain blows until she gains a level.
local level_up = {}

local PUDDLE = 110
local BLOWS = 60

--- Puts a unit of `id` at `level` on a free cell beside the leader; false when none is free.
function level_up.add_beside(id, level)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, way in ipairs({{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) do
        if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(id, x + way[1],
            z + way[2], level)) ~= 0 then
            return true
        end
    end
    return false
end

--- Strikes puddles put beside her until her level rises, then calls `raised()` (the frames right
--- after the blow that raised her); answers whether it rose.
function level_up.by_blows(raised)
    local level = game("return BTL_GetPlayerLevel()")
    for _ = 1, BLOWS do
        level_up.add_beside(PUDDLE, 2)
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
