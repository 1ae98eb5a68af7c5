-- What the cases of this folder share: a creature put beside Maren on the hollow's first floor,
-- and the turns that pass while she waits or strikes at it.
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"
local walker = require "walker"

local beside = {}

--- Frames after each turn, long enough for a blow to be played out.
beside.WATCH_FRAMES = 40

--- Puts a unit of `id` at `level` beside Maren once the floor is up, turns her to it, and answers
--- its serial.
function beside.meet(id, level, name)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(120)
    check.equal(game(("return DAT_ToName(%d)"):format(id)), name)
    return meet_beside(id, level)
end

-- The cell ahead of Maren for each direction that `BTL_GetPlayerDir` tells, round from up.
local AHEAD = {[0] = {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}
-- Looks round at most once for each way she may face.
local LOOKS = 8
-- Frames of a look round.
local LOOK_FRAMES = 4
-- Tries at the shortcut list while the turns of a boss and her brood play out.
local SCREEN_TRIES = 20

--- Whether Maren faces a creature of `id`, on any cell that it stands on.
local function faces(id)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local ahead = AHEAD[game("return BTL_GetPlayerDir()")]
    for _, unit in ipairs(ahead and floor_map().units or {}) do
        local size = unit.size or 1
        local dx, dz = x + ahead[1] - unit.x, z + ahead[2] - unit.z
        if unit.id == id and dx >= 0 and dx < size and dz >= 0 and dz < size then
            return true
        end
    end
    return false
end

--- Waits until Maren has the screen again, the last turn played out, and turns her to a creature
--- of `id` beside her by the look round, which each time turns her to the next foe round from
--- where she faces. Answers whether she faces it.
function beside.face(id)
    check.eventually(walker.screen_free, SCREEN_TRIES)
    for _ = 1, LOOKS do
        if faces(id) then
            return true
        end
        key("Tab")
        frames(LOOK_FRAMES)
    end
    return faces(id)
end

--- Passes a turn: Confirm while Act is held. Answers the hit points that Maren lost in it.
function beside.wait_a_turn()
    local hp = gauges()
    turns.wait(beside.WATCH_FRAMES)
    return hp - (gauges() or 0)
end

--- Maren strikes the cell ahead. Answers the hit points that she lost in the turn.
function beside.strike()
    local hp = gauges()
    key("Enter")
    frames(beside.WATCH_FRAMES)
    return hp - (gauges() or 0)
end

return beside
