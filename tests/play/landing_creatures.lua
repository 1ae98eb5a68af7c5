-- args: dungeon
-- options: --seed 1 --no-raster
-- Down the stairs of the hollow, the party comes into a room where creatures are already about:
-- on the second floor a burrower and a capling, on the third a pebblet and a dewsnail. In the
-- first turn the burrower digs down out of sight and the capling dances its fairy ring, so that
-- traps hide round it.
local check = require "check"
local walker = require "walker"

local BURROWER, CAPLING, PEBBLET, DEWSNAIL = 150, 130, 170, 220
-- How far from the party the waiting creatures stand as the floor begins, in steps.
local NEAR = 6

local function in_battle()
    check.eventually(function() return top() == "Battle" end, 600)
end

local function steps_from_party(unit)
    local x, z = walker.cell()
    return math.abs(unit.x - x) + math.abs(unit.z - z)
end

--- Walks the floor that the party is on to its stairs, the way its map shows them.
local function down_a_floor()
    local floor = walker.floor()
    check.equal(walker.walk_floor(60 * 60 * 30), "left")
    check.equal(walker.floor(), floor + 1)
    in_battle()
    frames(30)
end

--- The creature of kind `id` nearest the party, and how many steps away it stands.
local function nearest(id)
    local best, steps
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and unit.x >= 0 and unit.z >= 0 then
            local away = steps_from_party(unit)
            if not steps or away < steps then
                best, steps = unit, away
            end
        end
    end
    return best, steps
end

local function waiting(id)
    local unit, steps = nearest(id)
    print(("creature %d: %s steps from the party"):format(id, tostring(steps)))
    check.equal(unit ~= nil and steps <= NEAR, true)
    return unit
end

local function trap_count()
    return #floor_map().traps
end

--- Lets a turn pass: a blow at whatever is ahead, which is often nothing.
local function a_turn()
    walker.attack()
    frames(30)
end

in_battle()
down_a_floor()
waiting(BURROWER)
waiting(CAPLING)
local traps = trap_count()
screenshot("landing_second_floor.png")
a_turn()
-- The burrower is under the ground, off the floor's cells, until it comes up again.
local _, burrower_steps = nearest(BURROWER)
check.equal(burrower_steps == nil or burrower_steps > NEAR, true)
-- The fairy ring has left hidden traps on the floor.
print(("traps on the floor: %d before the first turn, %d after"):format(traps, trap_count()))
check.equal(trap_count() > traps, true)
screenshot("landing_second_floor_danced.png")

down_a_floor()
waiting(PEBBLET)
waiting(DEWSNAIL)
-- The floor's card has gone by the time the party has taken a turn here.
a_turn()
screenshot("landing_third_floor.png")

