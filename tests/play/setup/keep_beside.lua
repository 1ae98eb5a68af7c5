-- A creature kept beside the leader through a long watch, for test cases:
-- local keep_beside = require "keep_beside"
-- The party's friends strike at it too and may send it home; then another takes its place.
local put_beside = require "put_beside"

--- The first foe of kind `id` that stands beside the leader, diagonals too, as the floor's map
--- tells it; nil when there is none.
local function beside(id)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and (unit.side == "enemy" or unit.side == "boss") and
            math.abs(unit.x - x) <= 1 and math.abs(unit.z - z) <= 1 then
            return unit
        end
    end
end

local keep_beside = {beside = beside}

--- Answers the foe of kind `id` beside the leader; when none stands there, puts one at `level`
--- (a boss when `as_boss`) beside her and turns her to it. Nil when no cell beside is free.
local function keep(_, id, level, as_boss)
    local unit = beside(id)
    if unit then
        return unit
    end
    if put_beside(id, level, as_boss) == 0 then
        return nil
    end
    frames(10)
    key("Tab")
    frames(10)
    return beside(id)
end

return setmetatable(keep_beside, {__call = keep})
