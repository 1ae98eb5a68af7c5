-- args: camp
-- The polishing bench's Sell list is wide: the box that asks how many to sell cannot stand between
-- it and the party's status panel, so it stands at the list's other side, over the bench's
-- commands, and leaves the list's Worth column, its page label and the room beside it alone.
local check = require "check"
local screen = require "screen"
local yard = require "yard"

-- The yard between the Sell list's right end and the status panel, where a box there would reach
-- over the list's Worth column; and the right end of the bench's commands, left of the list.
local BESIDE_THE_PANEL = {816, 140, 140, 300}
local OVER_THE_COMMANDS = {240, 140, 150, 300}
local SAME = 0.02
local COVERED = 0.2

local function differs(shot, rect)
    local left, top = screen.at(rect[1], rect[2])
    local right, bottom = screen.at(rect[1] + rect[3], rect[2] + rect[4])
    return differs_from(shot, left, top, right - left, bottom - top)
end

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go(yard.stall)
yard.buy(1)
yard.buy(2)
yard.leave()
yard.go(yard.bench)
yard.press("Down")
yard.press("Enter") -- Sell
yard.press("Down")
screenshot("sell_list.png")
yard.press("Enter") -- the first thing in the bag
frames(10)
screenshot("sell_box.png")
check.equal(differs("sell_list.png", OVER_THE_COMMANDS) > COVERED, true)
check.equal(differs("sell_list.png", BESIDE_THE_PANEL) < SAME, true)
