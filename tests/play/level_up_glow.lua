-- args: dungeon
-- options: --seed 11 --no-raster
-- Maren sends home the puddles put beside her until she gains a level, and glows as she does: the
-- frames after the blow that raised her are shot while the glow rises.
local check = require "check"
local level_up = require "level_up"

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
local level = game("return BTL_GetPlayerLevel()")
-- The glow plays once the blow's result is shown: a frame every tenth of a second.
local raised = level_up.by_blows(function()
    for shot = 1, 24 do
        frames(6)
        screenshot(("level_up_%02d.png"):format(shot))
    end
end)
check.equal(raised, true)
print(("level %d to %d"):format(level, game("return BTL_GetPlayerLevel()")))
