-- args: camp
-- options: --no-raster
-- Who comes along: the list is in front as soon as the place is chosen, and after each pick it
-- comes back with its cursor on the row just picked, so Enter twice takes a companion and sends
-- it back, and Down moves on from there.
local check = require "check"
local yard = require "yard"

local COMPANIONS = 10
local PUDDLE = 110

local function along(id)
    return game(('return GetVar("Along%d")'):format(id))
end

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
check.equal(game(("return BTL_AddValet(%d)"):format(PUDDLE)), PUDDLE)
local first, second = game("local ids = BTL_GetValets() return ids[1], ids[2]")

frames(30)
yard.turn_line()
yard.press("Down", COMPANIONS - 1)
key("Enter")
frames(40)
local before = along(first)
yard.press("Enter")
frames(20)
check.equal(along(first) ~= before, true)
yard.press("Enter")
frames(20)
check.equal(along(first), before)

before = along(second)
yard.press("Down")
yard.press("Enter")
frames(20)
check.equal(along(second) ~= before, true)
yard.press("Enter")
frames(20)
check.equal(along(second), before)
screenshot("companions.png")

-- That's everyone: the yard asks where to next, and its line stands alone in the window.
yard.press("Down")
yard.press("Enter")
frames(60)
screenshot("yard_again.png")
