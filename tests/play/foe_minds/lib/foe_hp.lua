-- The hit points of a creature on the floor, as the radar's list gives them: nil once it is gone.
return function(id)
    local map = floor_map()
    for _, unit in ipairs(map and map.units or {}) do
        if unit.id == id then
            return unit.hp
        end
    end
    return nil
end
