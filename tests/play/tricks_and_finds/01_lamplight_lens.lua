-- args: dungeon
-- options: --seed 2 --no-raster
-- The lamplight lens, used from the belongings by keys: the sword and the tonic that the bag
-- held as strange things show what they are, and the lens is used up.
local check = require "check"
local ledger = require "ledger"
local tricks = require "tricks"
local walker = require "walker"

local LENS, WOODEN_SWORD, TONIC = 0x06200500, 0x02000001, 0x06100001

tricks.start()
tricks.give(WOODEN_SWORD)
tricks.give(TONIC)
tricks.give(LENS)
check.equal(tricks.appraised(tricks.entry(WOODEN_SWORD)), false)
check.equal(tricks.appraised(tricks.entry(TONIC)), false)
check.equal(walker.use_item({LENS}), true)
frames(90)
screenshot("lamplight_lens.png")
check.equal(tricks.appraised(tricks.entry(WOODEN_SWORD)), true)
check.equal(tricks.appraised(tricks.entry(TONIC)), true)
check.equal(ledger.count("bag")[LENS], nil)
