-- A creature put beside the leader, for test cases: local put_beside = require "put_beside"

--- Puts a unit of `id` at `level` (a boss when `as_boss`) on the first free cell beside the
--- leader, or of the steps `ways` from the leader when given, and answers its serial; 0 when no
--- such cell is free.
-- The cells beside the leader: straight first, then across the corners, then those from which a
-- creature two cells wide, which stands on the cell and those after it, reaches her side.
local BESIDE = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1},
                {-2, 0}, {0, -2}, {-2, -1}, {-1, -2}, {-2, 1}, {1, -2}, {-2, -2}}

return function(id, level, as_boss, ways)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, way in ipairs(ways or BESIDE) do
        local serial = game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, %d, 0, 0)"):format(id,
            x + way[1], z + way[2], level, as_boss and 1 or 0))
        if serial ~= 0 then
            return serial
        end
    end
    return 0
end
