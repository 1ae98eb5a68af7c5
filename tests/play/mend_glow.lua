-- args: dungeon
-- options: --seed 11 --no-raster
-- Maren, at the level that teaches her Mend, casts it from her skills: she calls out and holds
-- her pose while the light flashes on her and she swells with its warmth, and the log tells of
-- it. The frames are shot as it plays.
local battle_menu = require "battle_menu"
local check = require "check"
local told = require "told"

local MEND = 0x10000003
local MEND_LEVEL = 3

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
-- The level that teaches Mend is set, as a test does.
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MEND_LEVEL))
frames(120)

battle_menu.choose(battle_menu.skills)
local usable = false
for _, row in ipairs(skills("skills")) do
    if row.id == MEND then
        usable = row.usable
    end
end
check.equal(usable, true)
check.equal(told("Mend"), 0)
battle_menu.go_to_skill(MEND)
key("Enter")
for shot = 1, 8 do
    frames(8)
    screenshot(("mend_%d.png"):format(shot))
end
frames(90)
check.equal(top(), "Battle")
check.equal(told("Mend") > 0, true)
-- And the battle takes commands again.
battle_menu.open()
check.equal(top(), "Camp")
