-- args: dungeon
-- options: --seed 11 --no-raster
-- Maren sends home the puddles put beside her until she gains a level, which teaches her Lantern
-- Call: from her skills it opens the roster of the barn's companions, the glimmoth with its level,
-- health and skills.
local battle_menu = require "battle_menu"
local check = require "check"
local level_up = require "level_up"

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
-- The glow plays once the blow's result is shown: a frame every tenth of a second.
local raised = level_up.by_blows(function() frames(200) end)
check.equal(raised, true)

-- The skills of the camp's menu over the battle, its third row.
battle_menu.choose(battle_menu.skills, true)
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
