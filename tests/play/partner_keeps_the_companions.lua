-- args: camp
-- options: --seed 3 --no-raster
-- Tobin leads down the Ember Vault with three companions along, and Maren walks beside him. Her
-- Lantern Call is the leader's to make from the roster: left to herself she never makes it, so the
-- companions stay on the floor through the first fights, where they once all came back to the
-- barn at full health after the first foe fell.
local check = require "check"
local turns = require "turns"
local walker = require "walker"
local yard = require "yard"

local TOBIN, VAULT, LEVEL = 20, 9, 4
local ALONG = {110, 120, 160}
local TURNS, WATCH_FRAMES = 20, 40

--- The companions standing on the floor.
local on_floor = walker.friends

yard.wait_for_camp()
game(("SetVar('HollowCleared', 1) BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false) " ..
      "_BTL_SetActivePlayer(%d)"):format(LEVEL, TOBIN))
for _, id in ipairs(ALONG) do
    game(("BTL_AddValet(%d) SetVar('Along%d', 1)"):format(id, id))
end
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go_down(VAULT)
frames(120)
check.equal(on_floor(), #ALONG)

local fell = false
for _ = 1, TURNS do
    turns.wait(WATCH_FRAMES)
end
for _, line in ipairs(battle_log()) do
    local plain = line:gsub("%[%x*%]", "")
    check.equal(plain:find("comes back to the barn", 1, true), nil)
    check.equal(plain:find("Lantern Call", 1, true), nil)
    fell = fell or plain:find("leaves the floor.", 1, true) ~= nil
end
-- The case means something only once a foe has fallen beside them.
check.equal(fell, true)
check.equal(on_floor(), #ALONG)
screenshot("companions_stay.png")
