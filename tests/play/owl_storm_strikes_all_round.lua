-- args: dungeon
-- options: --seed 3 --no-raster
-- The Cinder Owl's Cinder Storm and Wingbeat Gale strike everyone round her, not one of them: put
-- on a cell beside both Maren and the party's glimmoth while Maren waits, in some turn her one deed
-- hurts the two of them at once. (Her other deeds strike one: a spark, a peck.)
local check = require "check"
local turns = require "turns"

local GLIMMOTH = 160
local TURNS = 60
local WATCH_FRAMES = 90
local CREATURES = {{id = 210, level = 3}}

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
-- Maren at level 8, so that she stands through many blows.
game("_BTL_TestStatus(8, 1.0, 12, 100, 0, 0, 100, 3, 1.0)")
frames(30)

local function unit_of(id)
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id then
            return unit
        end
    end
end

--- Puts a creature on a free cell beside both Maren and the glimmoth; answers its serial.
local function put_between(id, level)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local moth = unit_of(GLIMMOTH)
    check.equal(moth ~= nil, true)
    for dx = -1, 1 do
        for dz = -1, 1 do
            local cx, cz = x + dx, z + dz
            local beside_moth = math.max(math.abs(cx - moth.x), math.abs(cz - moth.z)) == 1
            if (dx ~= 0 or dz ~= 0) and beside_moth then
                local serial = game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(
                    id, cx, cz, level))
                if serial ~= 0 then
                    return serial
                end
            end
        end
    end
    return 0
end

--- Whether the lines of the log from `first` on tell Maren and the glimmoth both hurt, by no
--- shove of one into the other.
local function both_hurt(first)
    local log = battle_log()
    local maren, moth = false, false
    for i = first, #log do
        local plain = log[i]:gsub("%[%x*%]", "")
        if plain:find("Bump!", 1, true) or plain:find("sent flying", 1, true) then
            return false
        end
        maren = maren or plain:find("^Maren takes %d+ damage") ~= nil
        moth = moth or plain:find("^Glimmoth takes %d+ damage") ~= nil
    end
    return maren and moth
end

for _, creature in ipairs(CREATURES) do
    local seen = false
    for turn = 1, TURNS do
        if not unit_of(creature.id) then
            check.equal(put_between(creature.id, creature.level) ~= 0, true)
            frames(10)
        end
        local first = #battle_log() + 1
        turns.wait()
        frames(WATCH_FRAMES)
        if both_hurt(first) then
            print(("%d struck both in turn %d"):format(creature.id, turn))
            screenshot(("all_round_%d.png"):format(creature.id))
            seen = true
            break
        end
    end
    check.equal(seen, true)
    -- Maren strikes at it until it has gone, so that the next creature meets the two alone.
    for _ = 1, TURNS do
        if not unit_of(creature.id) then
            break
        end
        key("Tab")
        frames(4)
        key("Enter")
        frames(WATCH_FRAMES)
    end
    check.equal(unit_of(creature.id), nil)
end
