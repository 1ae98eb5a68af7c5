-- args: dungeon
-- options: --seed 3 --no-raster
-- F5 pressed while a blow is played out is not lost: the battle's log opens once the turn is
-- over, and the Escape that follows closes it instead of opening the battle menu.
local check = require "check"
local meet_beside = require "meet_beside"
local walker = require "walker"

local PUDDLE = 110

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
meet_beside(PUDDLE, 1, false)
-- A first blow, so that the log has lines to show.
walker.attack()
check.equal(#battle_log() > 0, true)

local lines = #battle_log()
key(walker.keys.attack)
frames(4)
key("F5")
check.eventually(function() return #battle_log() > lines end, 120)
frames(90)
-- The log holds the arrow keys: the leader stays where she stands.
local x, z = walker.cell()
key("Up")
frames(20)
local nx, nz = walker.cell()
check.equal(nx, x)
check.equal(nz, z)
key("Escape")
frames(30)
check.equal(top(), "Battle")
-- The log is closed now, and Escape opens the battle menu as ever.
key("Escape")
check.eventually(function() return top() == "Camp" end, 60)
