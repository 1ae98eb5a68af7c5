-- args: camp
-- options: --no-raster
-- A click that falls outside every row of the yard's list of places chooses nothing, however often
-- it comes: not on the message window below the list, nor beside the list. The list's first row
-- is lit all the while, and stays a choice for the keys alone.
local check = require "check"
local screen = require "screen"
local yard = require "yard"

local function asks()
    return top() == "Script"
end

yard.wait_for_camp()
key("Space")
check.eventually(asks)
frames(30)
for _, at in ipairs({{640, 620}, {640, 650}, {200, 300}, {1100, 150}}) do
    for _ = 1, 4 do
        screen.click(at[1], at[2])
        frames(20)
    end
    frames(60)
    check.equal(asks(), true)
end
-- The lit row is still the keys' choice: the camp fire.
key("Enter")
yard.wait_for_camp()
