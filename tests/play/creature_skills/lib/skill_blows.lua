-- What the cases of this folder share: a creature put beside a waiting Maren on the hollow's first
-- floor strikes her for a while, now with a plain blow, now with its own skill, which hits harder
-- and plays its effect where it lands (each blow is on a screenshot). Tobin strikes at it too;
-- whenever he has sent it home, another stands in its place. The party's glimmoth is left out: its
-- sunbeam reaches past Maren and would send most creatures home before they strike at all.
local check = require "check"
local keep_beside = require "keep_beside"
local put_beside = require "put_beside"
local turns = require "turns"

local GLIMMOTH = 160
local TURNS = 24
-- Frames after each turn is passed, long enough for the blows of the whole turn to be played out,
-- so that the next wait is taken as the next turn's.
local WATCH_FRAMES = 90

--- The hit points that each blow took, over `count` turns; each blow's moment is on a screenshot
--- named after `name` when it is given. With `kept` ({id, level}), a creature of that kind is kept
--- beside the leader all along.
local function blows_taken(count, name, kept)
    local blows = {}
    local hp = gauges()
    for _ = 1, count do
        if kept then
            check.equal(keep_beside(kept[1], kept[2]) ~= nil, true)
            hp = gauges()
        end
        turns.wait()
        frames(WATCH_FRAMES)
        local now = gauges()
        if not now then
            break
        end
        if now < hp then
            blows[#blows + 1] = hp - now
            if name then
                screenshot(("%s_%02d.png"):format(name:lower(), #blows))
            end
        end
        hp = now
    end
    return blows
end

local skill_blows = {blows_taken = blows_taken}

--- Puts the creature of `id` at `level` beside Maren once the floor is up, and answers its serial.
function skill_blows.meet(id, name, level)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(120)
    check.equal(game(("return DAT_ToName(%d)"):format(id)), name)
    check.equal(game(("return BTL_EraseValet(%d)"):format(GLIMMOTH)), true)
    local serial = put_beside(id, level)
    check.equal(serial ~= 0, true)
    frames(10)
    return serial
end

--- Meets the creature of `id` at `level` and lets it strike: some of its blows, its skill's, are
--- harder than its plain one.
function skill_blows.check(id, name, skill, level)
    skill_blows.meet(id, name, level)
    local blows = blows_taken(TURNS, name, {id, level})
    check.equal(#blows >= 3, true)
    local plain, hardest = math.min(unpack(blows)), math.max(unpack(blows))
    print(("%s: %d blows, plain %d, %s %d"):format(name, #blows, plain, skill, hardest))
    check.equal(hardest > plain, true)
end

return skill_blows
