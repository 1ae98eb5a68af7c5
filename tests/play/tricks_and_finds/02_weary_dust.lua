-- args: dungeon
-- options: --seed 2 --no-raster
-- Weary dust, used by keys on a pebblet beside Maren, leaves it with its last hit point: one
-- plain blow then sends it home. The Cinder Owl shakes it off.
local callers = require "callers"
local check = require "check"
local meet_beside = require "meet_beside"
local tricks = require "tricks"
local walker = require "walker"

local DUST, PEBBLET, CINDER_OWL = 0x06200501, 170, 210

tricks.start()
callers.another(PEBBLET, 5)
check.equal(tricks.unit(PEBBLET).hp > 10, true)
tricks.give(DUST)
check.equal(walker.use_item({DUST}), true)
frames(90)
screenshot("weary_dust.png")
check.equal(tricks.unit(PEBBLET).hp < 2, true)
for _ = 1, 8 do
    if tricks.count(PEBBLET) == 0 then
        break
    end
    walker.attack()
    frames(30)
end
check.equal(tricks.count(PEBBLET), 0)

meet_beside(CINDER_OWL, 6, true)
tricks.give(DUST)
check.equal(walker.screen_free(), true)
check.equal(walker.use_item({DUST}), true)
frames(90)
screenshot("weary_dust_owl.png")
-- Tobin's blows may have told on her meanwhile, but never by so much.
check.equal(tricks.unit(CINDER_OWL).hp > 10, true)
