-- args: dungeon
-- options: --seed 2
-- waits: the mossling now weighs more skills, and it soaks up the web too seldom for the watch of this case
-- Maren walks into a sticky web and goes slowly; a mossling beside her soaks the slowness up from
-- her, and she is free of it long before the web's hold would have worn off.
local callers = require "callers"
local check = require "check"
local trap_steps = require "trap_steps"

local STICKY_WEB, MOSSLING = 1033, 120
local SLOW = 0x24000008
local TRIES = 4
-- How long the web alone holds her back, in turns.
local WEB_HOLD_TURNS = 5

local function slowed()
    local conditions = select(5, gauges())
    for _, id in ipairs(conditions) do
        if id == SLOW then
            return true
        end
    end
    return false
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
for _ = 1, TRIES do
    if slowed() then
        break
    end
    trap_steps.lay_and_step_in(STICKY_WEB)
    frames(60)
end
check.equal(slowed(), true)
callers.another(MOSSLING, 3)
local turn = callers.until_turn(function() return not slowed() end, WEB_HOLD_TURNS - 2, false,
    callers.keep_up)
print(("free of the web in turn %s"):format(tostring(turn)))
check.equal(turn ~= nil, true)
screenshot("soak_up.png")
