-- args: dungeon
-- options: --seed 3 --no-raster
-- The battle's log asked for in the moment after a menu over the floor has closed, while the floor
-- is not yet taking input again, is not lost: it opens once the floor takes input, whether it was
-- asked for by the window menu's Backlog or by F5.
local check = require "check"
local meet_beside = require "meet_beside"
local walker = require "walker"

local PUDDLE = 110
local BACKLOG = 41019

--- The system menu opened and closed by the keys; the floor waits a moment before it goes on.
local function system_menu_and_back()
    key("F6")
    check.eventually(function() return top() == "SystemMenu" end, 200)
    frames(10)
    key("Escape")
    check.eventually(function() return top() == "Battle" end, 200)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
meet_beside(PUDDLE, 1, false)
-- A first blow, so that the log has lines to show.
walker.attack()
check.equal(#battle_log() > 0, true)

for _, ask in ipairs({function() command(BACKLOG) end, function() key("F5") end}) do
    system_menu_and_back()
    ask()
    frames(60)
    -- Escape closes the open log; over the floor itself it would open the battle menu.
    key("Escape")
    frames(30)
    check.equal(top(), "Battle")
end
