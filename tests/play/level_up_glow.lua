-- args: dungeon
-- options: --seed 11
-- Maren sends home the puddles put beside her until she gains a level, and glows as she does: the
-- frames after the blow that raised her are shot while the glow rises.
local check = require "check"

local PUDDLE = 110
local BLOWS = 60

local function add_beside(id, level)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, way in ipairs({{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) do
        if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(id, x + way[1],
            z + way[2], level)) ~= 0 then
            return true
        end
    end
    return false
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
local level = game("return BTL_GetPlayerLevel()")
local raised = false
for _ = 1, BLOWS do
    -- A free cell beside her takes another puddle.
    add_beside(PUDDLE, 2)
    key("Tab")
    frames(4)
    key("Enter")
    frames(4)
    if game("return BTL_GetPlayerLevel()") > level then
        -- The glow plays once the blow's result is shown: a frame every tenth of a second.
        raised = true
        for shot = 1, 24 do
            frames(6)
            screenshot(("level_up_%02d.png"):format(shot))
        end
        break
    end
    frames(40)
end
check.equal(raised, true)
print(("level %d to %d"):format(level, game("return BTL_GetPlayerLevel()")))
