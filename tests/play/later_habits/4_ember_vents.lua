-- args: dungeon
-- options: --seed 3 --no-raster
-- An emberpup near Maren, who stands among ember vents on the hollow's first floor: besides its
-- sparks and claws, now and then the vents flare under her, or cinders fall at the middle of
-- them, each much softer than its other blows.
local check = require "check"
local turns = require "turns"
local walker = require "walker"

local EMBERPUP, VENT = 200, 1132
local TURNS = 30

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game("BTL_SetPlayerLevel(5) _BTL_ResetStatus(false)")
frames(30)
local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
for _, d in ipairs({{0, 0}, {1, 1}, {-1, 1}, {1, -1}}) do
    game(("_BTL_AddAnyUnit(%d, %d, %d, 4, 0, 0, 0, 0)"):format(VENT, x + d[1], z + d[2]))
end
local placed = 0
for _, d in ipairs({{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) do
    placed = game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, 3, 0, 0, 0)"):format(EMBERPUP,
        x + d[1], z + d[2]))
    if placed ~= 0 then
        break
    end
end
check.equal(placed ~= 0, true)

-- What each turn cost her, of those that hurt.
local hurts = {}
for _ = 1, TURNS do
    local hp = gauges()
    turns.wait(60)
    if hp > gauges() then
        hurts[#hurts + 1] = hp - gauges()
        if #hurts == 2 then
            screenshot("among_the_vents.png")
        end
    end
    if gauges() < 30 then
        game("_BTL_ResetStatus(false)")
    end
    if not walker.unit(EMBERPUP) then
        break
    end
end
local hardest = math.max(unpack(hurts))
local soft = 0
for _, lost in ipairs(hurts) do
    if 2 * lost <= hardest then
        soft = soft + 1
    end
end
print(("%d turns hurt her, the hardest by %d; %d by half as much or less"):format(#hurts,
    hardest, soft))
check.equal(soft > 0 and soft < #hurts, true)
