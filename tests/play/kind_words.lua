-- args: dungeon
-- options: --seed 11 --no-raster
-- A creature sent home now and then leaves its kind word: Maren strikes the puddles put beside her
-- until one does, and the party keeps the word for the word trader.
local check = require "check"
local put_beside = require "put_beside"

local PUDDLE = 110
local BLOWS = 40

local function words()
    return game("return GetVar('TMP_KOTODAMA')")
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(words(), 0)
local blows = 0
while words() == 0 and blows < BLOWS do
    put_beside(PUDDLE, 1)
    key("Tab")
    frames(4)
    key("Enter")
    frames(60)
    blows = blows + 1
end
screenshot("kind_word.png")
check.equal(words(), 1)
print(("a kind word after %d blows"):format(blows))
