-- args: dungeon
-- options: --seed 3 --no-raster
-- A bristlehog beside Maren on the hollow's first floor: now and then its blows leave burrs on
-- her, and while she carries them hidden traps take root on the floor; struck by her Spark, it
-- bristles up and goes again at once, so that the turn costs her two of its blows.
local battle_menu = require "battle_menu"
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"
local walker = require "walker"

local BRISTLEHOG, SPARK = 380, 0x10000002
-- What the floor had before and what the bristlehog scatters itself.
local FIRST_TRAPS, THORN_TRAP = {}, 1031
local WAITS = 30

--- The traps on the floor that neither lay there at first nor came from the bristlehog's quills.
local function rooted_traps()
    local count = 0
    for _, trap in ipairs(floor_map().traps) do
        if trap.id ~= THORN_TRAP and not FIRST_TRAPS[trap.x .. "," .. trap.z] then
            count = count + 1
        end
    end
    return count
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game("BTL_SetPlayerLevel(5) _BTL_ResetStatus(false)")
frames(30)
for _, trap in ipairs(floor_map().traps) do
    FIRST_TRAPS[trap.x .. "," .. trap.z] = true
end
meet_beside(BRISTLEHOG, 3)

-- Maren waits beside it; her health is topped up when it runs low.
local hardest = 0
for _ = 1, WAITS do
    local hp = gauges()
    turns.wait(40)
    hardest = math.max(hardest, hp - gauges())
    if rooted_traps() > 0 then
        screenshot("burrs_rooted.png")
        break
    end
    if gauges() < 30 then
        game("_BTL_ResetStatus(false)")
    end
end
print(("traps rooted from burrs: %d; its hardest blow %d"):format(rooted_traps(), hardest))
check.equal(rooted_traps() > 0, true)

-- One Spark, and the bristlehog answers twice in the same turn.
game("_BTL_ResetStatus(false)")
frames(10)
local hp = gauges()
walker.screen_free()
battle_menu.choose(battle_menu.skills)
battle_menu.go_to_skill(SPARK)
key("Enter")
frames(150)
local lost = hp - gauges()
print(("the turn of the Spark cost Maren %d"):format(lost))
check.equal(lost > hardest, true)
