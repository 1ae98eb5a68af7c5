-- args: dungeon
-- options: --seed 3 --no-raster
-- The Cinder Owl as the boss beside Maren, a level above the one that the story brings her to the
-- nest, who strikes at her. Hurt, the owl beats down the braziers and the floor goes dim (the
-- screenshots show it), and that only once; struck, now and then she answers with a sweep of her
-- wing. She goes on fighting, and Maren sends her home. Each level that the embers give the owl
-- heals her by what it adds to her hit points, so that at the story's level Maren's blows alone,
-- without her friends, her bag or the shrinking dew, fall short.
local check = require "check"
local put_beside = require "put_beside"
local beside = require "beside_maren"

local CINDER_OWL = 210
local LEVEL = 3
local MAREN_LEVEL = 7
local STRIKES = 40

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
-- Maren a level above the one that the story brings her to the nest with.
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(10)
local serial = put_beside(CINDER_OWL, LEVEL, true)
check.equal(serial ~= 0, true)
frames(10)
screenshot("owl_bright.png")
-- Hurt, she may call her brood, so the count of foes tells nothing: she herself is watched.
for turn = 1, STRIKES do
    -- Her brood may stand nearer than she does: Maren looks round until she faces the owl.
    beside.face(CINDER_OWL)
    beside.strike()
    screenshot(("owl_%02d.png"):format(turn))
    if not game("return BTL_IsBossAlive()") then
        break
    end
end
check.equal(game("return BTL_IsBossAlive()"), false)
