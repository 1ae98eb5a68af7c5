-- args: dungeon
-- options: --seed 3 --no-raster
-- The left button held toward a cell walks there, as the arrow keys do, also where a friend
-- stands: the leader trades places with the glimmoth at her side, as a key's step does, whether
-- the pointer is on the glimmoth's square or on the floor beyond it.
local check = require "check"
local walker = require "walker"

local GLIMMOTH = 160
-- On this seed the party starts in the first room with the glimmoth on the square west of the
-- leader; in the window's pixels, the floor of the leader's square, of the glimmoth's, and of
-- the square beyond it.
local LEADER_CELL = {x = 16, z = 3}
local GLIMMOTH_SQUARE_AT = {600, 350}
local BEHIND_PICTURE_AT = {520, 350}

local function leader()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    return {x = x, z = z}
end

--- Holds the left button at the window's point `at` for `frames_held` frames, the pointer first
--- moved there as a player's hand would bring it.
local function hold_at(at, frames_held)
    point(at[1] + 4, at[2])
    frames(3)
    point(at[1], at[2])
    frames(3)
    hold("LeftButton")
    frames(frames_held)
    release("LeftButton")
    frames(30)
end

--- Walks back by the keys to where the party started, the glimmoth at the leader's west side.
local function back_to_start()
    check.eventually(function()
        local at = leader()
        if at.x == LEADER_CELL.x and at.z == LEADER_CELL.z then
            return true
        end
        local way = at.x < LEADER_CELL.x and "Right" or "Left"
        hold(way)
        frames(20)
        release(way)
        frames(20)
        return false
    end, 600)
    check.eventually(function()
        local glimmoth = walker.unit(GLIMMOTH, "friend")
        return glimmoth and glimmoth.x == LEADER_CELL.x - 1 and glimmoth.z == LEADER_CELL.z
    end, 300)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(90)
local start = leader()
check.equal(start.x, LEADER_CELL.x)
check.equal(start.z, LEADER_CELL.z)
local glimmoth = walker.unit(GLIMMOTH, "friend")
check.equal(glimmoth.x, LEADER_CELL.x - 1)
check.equal(glimmoth.z, LEADER_CELL.z)

-- On the glimmoth's square: into its place, and on as the view follows her.
hold_at(GLIMMOTH_SQUARE_AT, 40)
check.equal(leader().x < LEADER_CELL.x, true)
back_to_start()

-- On the floor behind its picture: the walk goes past it.
hold_at(BEHIND_PICTURE_AT, 40)
check.equal(leader().x < LEADER_CELL.x - 1, true)
