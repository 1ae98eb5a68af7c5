-- Whether a cell of the floor is taken, for test cases that put a unit there:
-- local taken = require "taken"

--- Whether the leader or some other unit stands on the cell (x, z), as the floor's map tells.
return function(x, z)
    local leader_x, leader_z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    if x == leader_x and z == leader_z then
        return true
    end
    for _, unit in ipairs(floor_map().units) do
        if unit.x == x and unit.z == z then
            return true
        end
    end
    return false
end
