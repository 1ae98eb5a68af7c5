-- args: dungeon
-- options: --seed 3
-- Tobin's own blow in a corridor one cell wide: Maren strikes a puddle ahead of her, Tobin steps
-- out and strikes it too, and steps back to his place beside her, drawn whole with his gauge, and
-- not into her cell, where her body hides him. Once the puddle has left the floor his place shows
-- what it showed before the puddle came. The frames of the blow are shot ("tobin_blow_*.png").
local battle_menu = require "battle_menu"
local check = require "check"
local corridor = require "corridor"
local put_beside = require "put_beside"
local told = require "told"

local PUDDLE = 110
-- Cells of a corridor on either side of the one that Maren stands in.
local REACH = 2
local WAYS = {[0] = {0, -1}, [2] = {1, 0}, [4] = {0, 1}, [6] = {-1, 0}}
local BLOWS = 4
local SHOT_EVERY, SHOTS = 6, 15
-- Frames for the numbers, the log's lines and the puddle's leaving to have gone by.
local SETTLE_FRAMES = 300
-- Where Tobin stands beside Maren as she faces the corridor's east, in the window's pixels: his legs
-- and his gauge. Under a tenth of it changes as he idles; gone from it, a quarter or more.
local PLACE_X, PLACE_Y, PLACE_WIDTH, PLACE_HEIGHT = 570, 360, 60, 60
local IDLE_SHARE = 0.1

-- Into the corridor nearest to her, one cell wide, running either way.
battle_menu.wait_for_battle()
corridor.walk_in(REACH)
frames(120)
screenshot("tobin_blow_before.png")

-- She came in along the corridor: the cell ahead of her is in it.
local ahead = WAYS[game("return BTL_GetPlayerDir()")]
check.equal(put_beside(PUDDLE, 3, false, {ahead}) ~= 0, true)
frames(60)
local blows = 0
for _ = 1, BLOWS do
    key("Enter")
    for shot = 1, SHOTS do
        frames(SHOT_EVERY)
        screenshot(("tobin_blow_%02d.png"):format(shot))
    end
    blows = told("Puddle takes")
    if blows >= 2 then
        break
    end
end
-- Her blow and his.
check.equal(blows >= 2, true)
check.eventually(function() return told("Puddle leaves the floor") > 0 end, 600)
frames(SETTLE_FRAMES)
screenshot("tobin_blow_after.png")
local changed = differs_from("tobin_blow_before.png", PLACE_X, PLACE_Y, PLACE_WIDTH, PLACE_HEIGHT)
print(("after the blow, %.3f of Tobin's place differs"):format(changed))
check.equal(changed < IDLE_SHARE, true)
