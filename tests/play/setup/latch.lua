-- A flitter kept beside the leader until one latches on, for test cases:
-- local latch = require "latch"
local check = require "check"
local put_beside = require "put_beside"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local FLITTER, HOLD = 140, 0x24000007
-- Frames watched while a turn passes.
local WATCH_FRAMES = 60

local latch = {}

--- Whether the leader is held fast.
function latch.held()
    return check.has(floor_map().conditions, HOLD)
end

--- Lets turns pass, putting a flitter beside the leader whenever none is there, until one has
--- latched on; answers whether one did within sixty turns.
function latch.wait()
    for _ = 1, 60 do
        if not walker.beside(FLITTER) then
            worn.rest(6)
            check.equal(put_beside(FLITTER, 4) ~= 0, true)
            frames(10)
        end
        walker.screen_free()
        turns.wait(WATCH_FRAMES)
        walker.screen_free()
        if latch.held() then
            return true
        end
    end
    return false
end

return latch
