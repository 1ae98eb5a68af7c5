-- options: --no-raster
-- A new process loads the save made after the oven, then the automatic save: the honey loaf
-- cools in the chest in both.
local check = require "check"
local ledger = require "ledger"
local screen = require "screen"
local slots = require "slot_files"
local yard = require "yard"

local HONEY_LOAF = 0x06000002
local LOAD_SLOT = 40200
local SLOT, AUTOMATIC = 1, 100

check.eventually(function() return top() == "Title" end)
frames(120)
screen.point(640, 482)
frames(5)
screen.click(640, 482) -- Load
frames(20)
slots.choose(SLOT)
frames(20)
key("Y")
yard.wait_for_camp()
check.equal(ledger.take().storage[HONEY_LOAF], 1)

command(LOAD_SLOT + AUTOMATIC)
frames(10)
key("Y")
check.eventually(function() return top() == "Script" end, 120)
yard.wait_for_camp()
check.equal(ledger.take().storage[HONEY_LOAF], 1)
