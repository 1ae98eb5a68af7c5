-- args: dungeon
-- options: --seed 3 --no-raster
-- A flitter that latches onto Maren clings to her own square. While one holds her, a click on
-- her square strikes it, as the confirm key does, where before it only passed the turn.
local battle_menu = require "battle_menu"
local check = require "check"
local pointer = require "pointer"
local put_beside = require "put_beside"
local told = require "told"
local walker = require "walker"
local worn = require "worn"

local FLITTER, GLIMMOTH = 140, 160
local HOLD = 0x24000007
-- The middle of the leader's square in the window, the leader standing in the middle of the view.
local LEADER_X, LEADER_Y = 640, 345
local WATCH_FRAMES = 60

local function held()
    return check.has(floor_map().conditions, HOLD)
end

--- The flitter beside the leader or on her square, or nil.
local function flitter()
    return walker.beside(FLITTER)
end

--- A click on her own square, and what it gives played out.
local function click_own_square()
    pointer.click_on_floor(LEADER_X, LEADER_Y, WATCH_FRAMES)
    walker.screen_free()
end

battle_menu.wait_for_battle()
-- Only Maren's blows may reach the flitter.
check.equal(game(("return BTL_EraseValet(%d)"):format(GLIMMOTH)), true)
frames(30)

-- Free, a click on her own square passes the turn, and a flitter beside her comes at her until
-- one has latched on.
local clicks = 0
while not held() and clicks < 60 do
    if not flitter() then
        worn.rest(6)
        check.equal(put_beside(FLITTER, 4) ~= 0, true)
        frames(10)
    end
    click_own_square()
    clicks = clicks + 1
end
check.equal(held(), true)
local x, z = walker.cell()
local clinging = flitter()
check.equal(clinging.x == x and clinging.z == z, true)

-- Held, a click on her square strikes the flitter that clings there: the log tells the blow, it
-- loses health or falls, and she has not stepped.
local hp, blows = clinging.hp, told("Flitter takes")
click_own_square()
check.eventually(function() return told("Flitter takes") > blows end, 120)
local struck = flitter()
check.equal(struck == nil or struck.hp < hp, true)
local after_x, after_z = walker.cell()
check.equal(after_x == x and after_z == z, true)

