-- args: dungeon
-- options: --seed 2 --no-raster
-- A dewsnail beside Maren leaves a slick of slime where it stands. Sent home, it leaves the slick
-- behind; Maren steps in, slips and goes slowly, and the slick is gone.
local callers = require "callers"
local check = require "check"
local tricks = require "tricks"
local walker = require "walker"

local DEWSNAIL = 220
local SLOW = 0x24000008

tricks.start()
callers.another(DEWSNAIL, 2)
tricks.watch(DEWSNAIL, 2, function() return #floor_map().zones > 0 end, "slime left")
screenshot("slime_trail.png")
local slick = floor_map().zones[1]
for _ = 1, 30 do
    if tricks.count(DEWSNAIL) == 0 then
        break
    end
    game("_BTL_ResetStatus(false)")
    walker.attack()
    frames(30)
end
check.equal(tricks.count(DEWSNAIL), 0)
-- Onto the slick, a step at a time.
for _ = 1, 6 do
    local x, z = walker.cell()
    if x == slick.x and z == slick.z then
        break
    end
    local way = x < slick.x and 2 or x > slick.x and 4 or z < slick.z and 3 or 1
    walker.step(walker.keys.ways[way])
    frames(30)
end
frames(60)
screenshot("slime_slick.png")
check.equal(tricks.holds(floor_map().conditions, {SLOW}), true)
check.equal(#floor_map().zones, 0)
