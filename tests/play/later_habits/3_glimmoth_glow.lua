-- args: camp
-- options: --seed 3 --no-raster
-- In the vault's dark a glimmoth's wings glow: put beside Maren on the vault's first floor, it
-- shows its wide pale ring, which it does not in the hollow.
local check = require "check"
local meet_beside = require "meet_beside"
local yard = require "yard"
local screen = require "screen"

local GLIMMOTH, VAULT = 160, 9

yard.wait_for_camp()
game("SetVar('HollowCleared', 1)")
key("Space")
check.eventually(function() return top() == "Script" end)
-- The yard's line, then its question: the vault is the place after the hollow.
frames(30)
screen.click(640, 650)
frames(3)
screen.click(640, 650)
frames(30)
for _ = 2, VAULT do
    key("Down")
    frames(2)
end
key("Enter")
check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(game("return GetVar('Dungeon')"), 2)
game("BTL_SetPlayerLevel(5) _BTL_ResetStatus(false)")
frames(30)
meet_beside(GLIMMOTH, 4)
frames(60)
screenshot("glimmoth_glow.png")
