-- A creature that calls, hides or scatters, met beside the leader in a test case:
-- local callers = require "callers"
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"

local callers = {}

--- Frames after each turn, long enough for a call and its arrivals to be played out.
callers.WATCH_FRAMES = 60

--- Once the floor is up: the leader at `level` with her health whole, and a unit of `id` at
--- `creature_level` beside her, which she turns to. Answers its serial.
function callers.meet(id, creature_level, level)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(120)
    if level then
        game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(level))
        frames(10)
    end
    return callers.another(id, creature_level)
end

--- One more unit of `id` at `creature_level` beside the leader, who turns to it.
function callers.another(id, creature_level)
    return meet_beside(id, creature_level)
end

--- Puts the leader's health right again once it runs below half, so that a long watch goes on.
function callers.keep_up()
    local hp, max_hp = gauges()
    if hp and hp < max_hp / 2 then
        game("_BTL_ResetStatus(false)")
        frames(10)
    end
end

--- The creatures on the floor, as its radar shows them: each {x =, z =}.
function callers.creatures()
    local found = {}
    local view = floor_map()
    check.equal(view ~= nil, true)
    for _, unit in ipairs(view.units) do
        if unit.side == "enemy" or unit.side == "boss" then
            found[#found + 1] = unit
        end
    end
    return found
end

--- Passes turns, or with `strike` strikes the cell ahead, until `happened()` holds, at most
--- `limit` turns. Answers the turn it held in, or nil. `between`, if given, runs before each turn.
function callers.until_turn(happened, limit, strike, between)
    for turn = 1, limit do
        if between then
            between()
        end
        if strike then
            key("Tab")
            frames(4)
            key("Enter")
            frames(callers.WATCH_FRAMES)
        else
            turns.wait(callers.WATCH_FRAMES)
        end
        if happened() then
            return turn
        end
    end
    return nil
end

--- Waits, at most `limit` turns, until more creatures stand on the floor than before, keeping one
--- of `id` at `creature_level` beside the leader (another whenever her friends send it home).
--- Answers the turn that they came in, or nil, and how many creatures there were before.
function callers.until_more_come(id, creature_level, limit)
    local last = callers.creatures()
    local function keep_one_beside()
        callers.keep_up()
        if #callers.creatures() < #last then
            callers.another(id, creature_level)
        end
        last = callers.creatures()
    end
    local turn = callers.until_turn(function() return #callers.creatures() > #last end, limit,
        false, keep_one_beside)
    return turn, #last
end

--- The farthest that any of `units` stands from the leader, counted in steps of eight ways.
function callers.farthest(units)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local far = 0
    for _, unit in ipairs(units) do
        far = math.max(far, math.abs(unit.x - x), math.abs(unit.z - z))
    end
    return far
end

return callers
