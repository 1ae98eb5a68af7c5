-- args: dungeon
-- options: --seed 2 --no-raster
-- A capling beside Maren tosses one or two puffballs about the room, never beside her.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"

local CAPLING, PUFFBALL = 130, 1014

tricks.start()
local before = tricks.count(PUFFBALL)
callers.another(CAPLING, 3)
tricks.watch(CAPLING, 3, function() return tricks.count(PUFFBALL) > before end, "puffballs tossed")
frames(60)
screenshot("puffball_toss.png")
local tossed = tricks.count(PUFFBALL) - before
check.equal(tossed >= 1 and tossed <= 2, true)
