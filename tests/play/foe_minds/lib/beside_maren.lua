-- What the cases of this folder share: a creature put beside Maren on the hollow's first floor,
-- and the turns that pass while she waits or strikes at it.
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"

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
