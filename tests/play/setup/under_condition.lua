-- Whether a unit is under a condition, for test cases:
-- local under_condition = require "under_condition"

--- Whether `conditions`, the ids of the conditions that a unit is under as `floor_map` tells them
--- (nil for none), hold `id`, or one of the ids of a list.
return function(conditions, id)
    local wanted = type(id) == "table" and id or {id}
    for _, held in ipairs(conditions or {}) do
        for _, one in ipairs(wanted) do
            if held == one then
                return true
            end
        end
    end
    return false
end
