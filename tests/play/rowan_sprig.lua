-- args: dungeon
-- options: --seed 5 --no-raster
-- waits: beside a waiting Maren the flitter latches on and lets go, and screeches seldom since holds came: at seeds 1 and 2 it did not muddle her within sixty turns without the sprig
-- The rowan sprig that Maren wears keeps the flitter's screech from muddling her; without it the
-- screech takes hold before long.
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local FLITTER = 140
local SLEEP, CONFUSION = 0x24000004, 0x24000003
local ROWAN_SPRIG = 0x04000540
-- Frames after each turn, long enough for it and the answers to be played out.
local WATCH_FRAMES = 45

local function has(list, id)
    for _, value in ipairs(list or {}) do
        if value == id then
            return true
        end
    end
    return false
end

--- Passes a turn once the screen is free, and waits until it has been played out.
local function wait_turn()
    walker.screen_free()
    turns.wait(WATCH_FRAMES)
    walker.screen_free()
end

--- Passes up to `limit` turns beside the flitter, rested when hurt, and answers how many found
--- Maren dozing or muddled; with `first`, it stops at the first.
local function ailing_turns(limit, first)
    local count = 0
    for _ = 1, limit do
        wait_turn()
        local on = floor_map().conditions
        if has(on, SLEEP) or has(on, CONFUSION) then
            count = count + 1
            if first then
                break
            end
        end
        if (gauges() or 0) < 40 then
            worn.rest(12)
        end
    end
    return count
end

local function sprig()
    worn.rest(12)
    worn.put_on(ROWAN_SPRIG)
    -- Sturdy, so that it outlives Tobin's blows for a while.
    meet_beside(FLITTER, 10)
    local took = ailing_turns(40, false)
    print(("sprig worn: %d turns dozing or muddled"):format(took))
    check.equal(took, 0)
    -- Without it the screech takes hold before long.
    worn.take_off(ROWAN_SPRIG)
    local bare = ailing_turns(60, true)
    print(("sprig off: dozing or muddled within 60 turns: %s"):format(tostring(bare > 0)))
    check.equal(bare, 1)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
sprig()
