-- args: camp
-- Granny Orla's puppet show by the keyboard alone: the yard's question and the stage's are
-- answered with the arrows, Tobin is reached for his snack with an arrow and Enter, and the frogs
-- are clapped awake with Enter before the lamp dims.
local check = require "check"

local STAGE, SHOW = 11, 1
local STRICT_WAIT_SKIPPED = 22

local function press(name, times)
    for _ = 1, times or 1 do
        key(name)
        frames(10)
    end
end

--- Turns pages with Enter until `done()` holds.
local function read_until(done, pages)
    for _ = 1, pages do
        if done() then
            return
        end
        press("Enter")
        frames(30)
    end
    check.eventually(done, 120)
end

local function face_shown()
    return game("return _is_exist('_face0', 3)")
end

check.eventually(function() return top() == "Camp" end)
frames(20)
press("Escape")
check.eventually(function() return top() == "Script" end)
frames(40)
press("Enter")
frames(30)
press("Down", STAGE - 1)
press("Enter")
frames(40)
press("Enter", 2)
frames(30)
press("Down", SHOW - 1)
press("Enter")
frames(100)
check.equal(game("return _is_exist('BG', 3)"), true)
-- The playbill reads on with Enter; Tobin then rustles in his apron at the far right.
press("Enter")
frames(100)
check.equal(game("return CheckFlag('show')"), true)
check.equal(face_shown(), false)
press("Right")
screenshot("tobin_pointed.png")
press("Enter")
frames(60)
check.equal(face_shown(), true)
screenshot("snack_keys.png")
read_until(function() return game("return _is_exist('show_moth', 4)") end, 20)
read_until(function() return game("return _GetSystemFlag(" .. STRICT_WAIT_SKIPPED .. ")") end, 6)
