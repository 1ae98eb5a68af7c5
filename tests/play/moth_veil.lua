-- args: camp
-- options: --seed 3 --no-raster
-- The glimmoth's first youriki rank, its Moth Veil: learned in the barn, it comes down the hollow
-- with the friends, and with a creature a few steps off it dims to a shimmer of wing dust.
local check = require "check"
local turns = require "turns"
local walker = require "walker"
local yard = require "yard"

local GLIMMOTH, MOSSLING, HOLLOW = 160, 120, 8
-- The youriki that the first rank requires.
local YOURIKI = 5

yard.wait_for_camp()
game(("BTL_SetValetYouriki(%d, %d) BTL_SetValetYourikiRank(%d, 1)"):format(GLIMMOTH, YOURIKI,
                                                                            GLIMMOTH))
check.equal(game(("return BTL_GetValetYourikiRank(%d)"):format(GLIMMOTH)), 1)
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go_down(HOLLOW)
frames(120)
local moth = walker.unit(GLIMMOTH, "friend")
check.equal(moth ~= nil, true)
screenshot("moth_in_the_open.png")
-- A mossling two steps from it, and a turn for the veil to answer.
for _, way in ipairs({{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) do
    if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, 1, 0, 0, 0)"):format(MOSSLING,
        moth.x + way[1], moth.z + way[2])) ~= 0 then
        break
    end
end
frames(10)
turns.wait(45)
frames(30)
screenshot("moth_veiled.png")
