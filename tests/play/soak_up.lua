-- args: dungeon
-- options: --seed 2 --no-raster
-- Maren walks into a sticky web and goes slowly; a mossling beside her soaks the slowness up from
-- her, and she is free of it long before the web's hold would have worn off, while the mossling
-- goes slowly from then on. It weighs other skills too: when the web wears off first, she walks
-- into another.
local callers = require "callers"
local check = require "check"
local keep_beside = require "keep_beside"
local told = require "told"
local trap_steps = require "trap_steps"

local STICKY_WEB, MOSSLING, LEVEL = 1033, 120, 3
local SLOW = 0x24000008
local TRIES = 4
local WEBS = 8
-- How long the web alone holds her back, in turns.
local WEB_HOLD_TURNS = 5

local function slowed()
    return check.has(select(5, gauges()), SLOW)
end

--- Walks into webs until she goes slowly.
local function caught()
    for _ = 1, TRIES do
        if slowed() then
            return true
        end
        trap_steps.lay_and_step_in(STICKY_WEB)
        frames(60)
    end
    return slowed()
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
local turn, soaker
for web = 1, WEBS do
    check.equal(caught(), true)
    check.equal(keep_beside(MOSSLING, LEVEL) ~= nil, true)
    turn = callers.until_turn(function() return not slowed() end, WEB_HOLD_TURNS - 2, false,
        callers.keep_up)
    print(("web %d: free in turn %s"):format(web, tostring(turn)))
    if turn then
        soaker = keep_beside.beside(MOSSLING)
        break
    end
end
check.equal(turn ~= nil, true)
check.equal(told("walks into a sticky web!") > 0, true)
screenshot("soak_up.png")
-- What it soaked up, it suffers itself (unless her friends have sent it home in the meantime).
print(("the mossling beside her goes slowly: %s"):format(tostring(soaker and
    check.has(soaker.conditions, SLOW))))
check.equal(soaker == nil or check.has(soaker.conditions, SLOW), true)
