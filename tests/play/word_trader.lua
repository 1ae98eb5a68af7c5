-- args: camp
-- options: --no-raster
-- The word trader takes kind words, not coins. With seven words a Honey Loaf costs two and goes
-- into the bag while the coins stay as they were; the Amber Ring costs six, so the five words
-- left are too few, and the trader says so and keeps the ring.
local check = require "check"
local yard = require "yard"

local HONEY_LOAF, AMBER_RING = 0x06000002, 0x04000001

local function words()
    return game("return GetVar('TMP_KOTODAMA')")
end

local function held(id)
    return game(("return DAT_HasItem(%d)"):format(id))
end

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
-- The words a party learns in the dungeons; here they are handed over at once.
game("SetVar('TMP_KOTODAMA', 7)")
local coins = yard.money()
yard.go(yard.trader)
yard.press("Enter") -- Trade: the goods, the ring first
screenshot("word_trader_goods.png")
yard.press("Down") -- the Honey Loaf
yard.press("Enter") -- how many: one is offered first
yard.press("Enter")
frames(20)
check.equal(words(), 5)
check.equal(held(HONEY_LOAF), true)
check.equal(yard.money(), coins)

yard.press("Up") -- the Amber Ring, for six words
yard.press("Enter")
frames(10)
screenshot("word_trader_too_few.png")
yard.press("Enter")
frames(20)
check.equal(words(), 5)
check.equal(held(AMBER_RING), false)
print("a loaf for two words; five are too few for the ring")
