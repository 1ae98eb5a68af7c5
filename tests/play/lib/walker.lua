-- Walking the dungeon blind, for play scripts: local walker = require "walker"
--
-- What a script can read of a battle is where the player stands; the walker learns the rest by
-- trying. A step is a direction held until the player has moved, or until it plainly will not.

local walker = {}

--- The keys that the walker plays with; `walker.use_pad()` swaps them for the pad's.
walker.keys = {ways = {"Up", "Right", "Down", "Left"}, attack = "Enter", look = "Tab"}

--- The directions that the player faces after a step of each way, as `BTL_GetPlayerDir` tells.
walker.facing = {}

local PAD_KEYS = {ways = {"PadUp", "PadRight", "PadDown", "PadLeft"}, attack = "Pad1", look = "Tab"}

-- Frames that a held direction takes to give a step, and to give up.
local STEP_FRAMES = 40
-- Frames after a step for the turn around it to be played out.
local SETTLE_FRAMES = 10
-- Blows at most that the walker strikes each way at what stands beside it before it walks on:
-- the look round also turns to scenery and to friends, which may stay there for good.
local BLOWS = 3

function walker.use_pad()
    walker.keys = PAD_KEYS
end

--- The floor of the hollow that the party is on, 1 to 3; 0 outside.
function walker.floor()
    return game("return GetVar('DungeonFloor')")
end

--- The player's cell, as the scripts number cells.
function walker.cell()
    return game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
end

local function key_of(x, z)
    return x .. "," .. z
end

--- Holds `way` until the player stands elsewhere; answers the new cell, or nil.
function walker.step(way)
    local x0, z0 = walker.cell()
    hold(way)
    local x, z = x0, z0
    for _ = 1, STEP_FRAMES do
        frames(1)
        x, z = walker.cell()
        if x ~= x0 or z ~= z0 then
            break
        end
    end
    release(way)
    frames(SETTLE_FRAMES)
    x, z = walker.cell()
    if x == x0 and z == z0 then
        return nil
    end
    return x, z
end

--- Attacks the way the player faces, which also answers yes to a question that is open.
function walker.attack()
    key(walker.keys.attack)
    frames(STEP_FRAMES)
end

--- Strikes at whatever stands beside the player, diagonals too, until nothing is left there: the
--- look round turns the player to it. Something straight ahead the look round leaves be; the walk
--- meets it by bumping into it.
function walker.fight()
    local blows = {}
    while true do
        local before = game("return BTL_GetPlayerDir()")
        key(walker.keys.look)
        frames(4)
        local way = game("return BTL_GetPlayerDir()")
        if top() ~= "Battle" or way == before or (blows[way] or 0) >= BLOWS then
            return
        end
        blows[way] = (blows[way] or 0) + 1
        walker.attack()
    end
end

--- Explores the floor until the party has left it. Answers "left" when it went on (to the next
--- floor, or out of the cleared hollow), "lost" when it was beaten, "stuck" when `limit` frames
--- were not enough.
function walker.explore_floor(limit)
    local floor = walker.floor()
    local visited, tried, path = {}, {}, {}
    local spent = 0
    local function gone()
        return walker.floor() ~= floor or top() ~= "Battle"
    end
    local function outcome()
        frames(60)
        local now = walker.floor()
        if now == floor + 1 or (now == 0 and game("return GetVar('HollowCleared')") == 1) then
            return "left"
        end
        return "lost"
    end

    local x, z = walker.cell()
    visited[key_of(x, z)] = true
    while spent < limit do
        if gone() then
            return outcome()
        end
        -- Beaten: the question that follows is answered, and the floor is left.
        while not gone() and spent < limit and not game("return BTL_IsPlayerAlive()") do
            key(walker.keys.attack)
            frames(STEP_FRAMES)
            spent = spent + STEP_FRAMES
        end
        if gone() then
            return outcome()
        end
        walker.fight()
        spent = spent + STEP_FRAMES
        if gone() then
            return outcome()
        end
        x, z = walker.cell()
        local here = key_of(x, z)
        tried[here] = tried[here] or {}
        local moved = false
        for index, way in ipairs(walker.keys.ways) do
            if not tried[here][index] then
                tried[here][index] = true
                local nx, nz = walker.step(way)
                spent = spent + STEP_FRAMES + SETTLE_FRAMES
                if gone() then
                    return outcome()
                end
                if nx then
                    walker.facing[index] = game("return BTL_GetPlayerDir()")
                    local there = key_of(nx, nz)
                    local back = (index + 1) % 4 + 1
                    if math.abs(nx - x) + math.abs(nz - z) ~= 1 then
                        -- Carried off by something: the way back is lost, the map is not.
                        path = {}
                    elseif visited[there] then
                        -- Seen already: back to where the search stands.
                        if not walker.step(walker.keys.ways[back]) then
                            path = {}
                        end
                    else
                        path[#path + 1] = back
                    end
                    visited[there] = true
                    x, z = walker.cell()
                    moved = true
                    break
                end
                -- Turned that way and still here: something may stand there, or the stairs may
                -- be asking.
                if game("return BTL_GetPlayerDir()") == walker.facing[index] then
                    walker.attack()
                    spent = spent + STEP_FRAMES
                end
                x, z = walker.cell()
            end
        end
        if not moved then
            if #path > 0 then
                local back = table.remove(path)
                local nx, nz = walker.step(walker.keys.ways[back])
                if nx then
                    x, z = nx, nz
                else
                    path[#path + 1] = back
                    walker.attack()
                end
                spent = spent + STEP_FRAMES + SETTLE_FRAMES
            else
                -- All seen from here: start the search again from where the player stands.
                tried = {}
                visited = {[key_of(x, z)] = true}
            end
        end
    end
    return gone() and outcome() or "stuck"
end

return walker
