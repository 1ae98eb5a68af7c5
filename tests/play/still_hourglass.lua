-- args: dungeon
-- options: --seed 3 --no-raster
-- The still hourglass turned over beside a mossling on the hollow's first floor: time stands
-- still, so the mossling does not move while Maren strikes it; a turn later time moves again, and
-- so does the mossling.
local check = require "check"
local put_beside = require "put_beside"
local turns = require "turns"
local walker = require "walker"

local MOSSLING = 120
local HOURGLASS = 0x06200481
local WATCH_FRAMES = 60

--- The health of the only creature beside the leader.
local function foe_hp()
    for _, unit in ipairs(floor_map().units) do
        if unit.side == "enemy" then
            local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
            if math.abs(unit.x - x) <= 1 and math.abs(unit.z - z) <= 1 then
                return unit.hp
            end
        end
    end
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(HOURGLASS)), true)
check.equal(put_beside(MOSSLING, 3) ~= 0, true)
frames(10)
key("Tab")
frames(10)

check.equal(game("return BTL_IsStopTheWorld()"), false)
check.equal(walker.use_item({HOURGLASS}), true)
frames(120)
screenshot("still_hourglass_turned.png")
check.equal(game("return BTL_IsStopTheWorld()"), true)

-- While time stands still, Maren's health stays as it is, whatever stands beside her.
local hp = gauges()
local struck = foe_hp()
key("Tab")
frames(4)
key("Enter")
frames(WATCH_FRAMES)
screenshot("still_hourglass_strike.png")
check.equal(gauges(), hp)
check.equal(foe_hp() == nil or foe_hp() < struck, true)

-- Then time moves again.
check.eventually(function()
    if not game("return BTL_IsStopTheWorld()") then
        return true
    end
    turns.wait(WATCH_FRAMES)
    return false
end, 4)
screenshot("still_hourglass_moving.png")
local left = foe_hp()
print(("time stood still for the blow; the mossling had %s HP left"):format(tostring(left)))
