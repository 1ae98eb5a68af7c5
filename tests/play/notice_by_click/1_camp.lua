-- args: camp
-- options: --no-raster
-- A click that closes a notice closes only the notice: the menu under it chooses nothing, and the
-- next keys go to that menu. At the camp fire the notice of a refused command stands over the
-- belongings; after it is clicked away, by the left or the right button, the command menu below
-- takes Down and Enter and Tobin puts the blade on.
local check = require "check"
local ledger = require "ledger"
local screen = require "screen"
local yard = require "yard"

local TOBIN = 20
-- The notice's middle, over the belongings list.
local NOTICE_X, NOTICE_Y = 640, 360

local function blade_owner(blade)
    return ledger.first("bag", blade).owner
end

--- Clicks the notice away with `button`, the pointer resting on it first as a hand's would.
local function click_notice(button)
    screen.point(NOTICE_X, NOTICE_Y)
    frames(5)
    screen.click(NOTICE_X, NOTICE_Y, button)
    frames(30)
end

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go(yard.stall)
yard.buy(1)
local blade = ledger.entries("bag")[1].id
yard.press("Escape")
yard.leave()

yard.go(yard.fire)
yard.press("Enter")           -- Belongings
yard.press("Down")
yard.press("Enter")           -- the blade's commands
for _, button in ipairs({"left", "right"}) do
    yard.press("Enter")       -- Maren cannot wield it: the refusal's notice
    click_notice(button)
    check.equal(blade_owner(blade), 0)
end
yard.press("Down")
yard.press("Enter")
check.equal(blade_owner(blade), TOBIN)
print("a click closed each notice and nothing under it")
