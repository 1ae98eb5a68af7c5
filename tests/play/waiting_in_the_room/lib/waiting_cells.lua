local check = require "check"

local BURROWER, CAPLING, PEBBLET, DEWSNAIL = 150, 130, 170, 220
local WAITING = {[2] = {BURROWER, CAPLING}, [3] = {PEBBLET, DEWSNAIL}}
local NEXT_FLOOR = 4

--- Takes the hollow's stairs at once, as the floor's end would, and waits for the next floor.
local function next_floor()
    local floor = game("return GetVar('DungeonFloor')")
    game(("BTL_SetLatestResult(%d) BTL_FinishAsSoonAsPossible()"):format(NEXT_FLOOR))
    check.eventually(function()
        return top() == "Battle" and game("return GetVar('DungeonFloor')") == floor + 1
    end, 1200)
    frames(30)
end

--- Each creature that waits in the room that the party comes down into stands on a cell with
--- ground, which the floor's map shows; answers the cells, as text, floor by floor.
return function()
    check.eventually(function() return top() == "Battle" end, 600)
    local seen = {}
    for floor = 2, 3 do
        next_floor()
        local map = floor_map(true)
        local open = {}
        for _, cell in ipairs(map.open) do
            open[cell.x .. "," .. cell.z] = true
        end
        for _, id in ipairs(WAITING[floor]) do
            local found = false
            for _, unit in ipairs(map.units) do
                if unit.id == id then
                    found = true
                    local at = unit.x .. "," .. unit.z
                    print(("floor %d: creature %d at %s"):format(floor, id, at))
                    seen[#seen + 1] = at
                    if not open[at] then
                        error(("floor %d: creature %d stands in the rock at %s"):format(floor, id, at))
                    end
                end
            end
            check.equal(found, true)
        end
    end
    return table.concat(seen, " ")
end
