-- args: dungeon
-- options: --seed 3
-- A click means the square of the floor under the pointer. Maren's tall figure is drawn over the
-- square behind her, but a click there walks her onto it, as a click on the stairs there must; a
-- turn passes only by a click on her own square.
local battle_menu = require "battle_menu"
local check = require "check"
local pointer = require "pointer"
local walker = require "walker"

-- The middle of the leader's square in the window, the leader standing in the middle of the view,
-- and a point of her head, over the floor of the square behind her.
local LEADER_X, LEADER_Y = 640, 345
local HEAD_X, HEAD_Y = 640, 300

local function stands_on(x, z)
    for _, unit in ipairs(floor_map().units) do
        if unit.x == x and unit.z == z then
            return true
        end
    end
    return false
end

battle_menu.wait_for_battle()
local x, z = walker.cell()
check.equal(stands_on(x, z - 1), false)

pointer.click_on_floor(HEAD_X, HEAD_Y)
local nx, nz = walker.cell()
print(("clicked on her head from %d,%d: now at %d,%d"):format(x, z, nx, nz))
check.equal(nx == x and nz == z - 1, true)

-- On her own square a click lets the turn pass: she stays where she is.
pointer.click_on_floor(LEADER_X, LEADER_Y)
local sx, sz = walker.cell()
check.equal(sx == nx and sz == nz, true)
