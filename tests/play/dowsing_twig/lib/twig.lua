-- A dowsing twig given to Maren on the hollow's first floor and held out through the belongings:
-- local twig = require "twig"
local check = require "check"
local told = require "told"
local walker = require "walker"

local TWIG = 0x06200102

--- Holds out a twig, takes the picture `shot`, and answers how many lines of the log hold `line`.
return function(shot, line)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(60)
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TWIG)), true)
    check.equal(walker.use_item({TWIG}), true)
    frames(60)
    screenshot(shot)
    for _, logged in ipairs(battle_log()) do
        print("log: " .. logged)
    end
    return told(line)
end
