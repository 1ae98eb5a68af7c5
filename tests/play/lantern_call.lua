-- args: dungeon
-- options: --seed 11
-- Maren sends home the puddles put beside her until she gains a level, which teaches her Lantern
-- Call: from her skills it opens the roster of the barn's companions, the glimmoth with its level,
-- health and skills.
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
        frames(200)
        break
    end
    frames(40)
end
check.equal(raised, true)

-- The skills of the camp's menu over the battle, its third row.
check.eventually(function()
    click(900, 600, "right")
    frames(30)
    return top() == "Camp"
end, 20)
key("Down")
frames(4)
key("Down")
frames(4)
key("Enter")
frames(30)
screenshot("skills.png")
local lists = camp_nodes()
key("Down")
frames(4)
key("Down")
frames(4)
key("Enter")
frames(30)
check.equal(camp_nodes(), lists + 1)
screenshot("lantern_call_roster.png")
