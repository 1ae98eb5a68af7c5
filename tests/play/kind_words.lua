-- args: dungeon
-- options: --seed 11 --no-raster
-- A creature sent home now and then leaves its kind word: Maren strikes the puddles put beside her
-- until one does, and the party keeps the word for the word trader. The log tells that the word was
-- given, as it does again for a word that the party holds already: each is one more to trade.
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"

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
frames(60)
check.equal(told('You receive the kind word "Cheer up"!'), 1)
print(("a kind word after %d blows"):format(blows))
