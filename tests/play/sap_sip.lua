-- args: dungeon
-- options: --seed 3 --no-raster
-- A sturdy burrower beside Maren: its sap sip drinks back half of what its nip took, so its health
-- rises as hers falls. Tobin's blows at it in the same turn are counted back from the battle's log;
-- the party's glimmoth is left out, since its sunbeam, which reaches past Maren, would send the
-- burrower home.
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"

local BURROWER, GLIMMOTH = 150, 160
local LEVEL = 10
local TURNS = 40
local WATCH_FRAMES = 60

--- The health of the creature that stands beside the leader, or nil.
local function foe_hp()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, unit in ipairs(floor_map().units) do
        if unit.side == "enemy" and math.abs(unit.x - x) <= 1 and math.abs(unit.z - z) <= 1 then
            return unit.hp
        end
    end
end

--- The damage that the burrower has taken since the log held `logged` lines.
local function struck_since(logged)
    local lines, struck = battle_log() or {}, 0
    for i = logged + 1, #lines do
        struck = struck + (tonumber(lines[i]:match("Burrower.* takes (%d+) damage")) or 0)
    end
    return struck
end

--- Full health between the blows, so that the case watches what they do and not a fight.
local function refresh()
    game("_BTL_TestStatus(1, 1.0, 12, 0, 0, 0, 100, 1, 1.0)")
end


check.eventually(function() return top() == "Battle" end, 600)
frames(60)
-- The floor's first turn goes by first: a burrower that is about as a floor begins digs down.
turns.wait(WATCH_FRAMES)

check.equal(game(("return BTL_EraseValet(%d)"):format(GLIMMOTH)), true)
-- The burrower: Maren strikes it once, then waits for a nip that it drinks back.
meet_beside(BURROWER, LEVEL)
key("Enter")
frames(WATCH_FRAMES)
local sipped
for _ = 1, TURNS do
    refresh()
    local hp, foe, logged = gauges(), foe_hp(), #(battle_log() or {})
    check.equal(foe ~= nil, true)
    turns.wait(WATCH_FRAMES)
    local lost, gained = hp - gauges(), (foe_hp() or foe) - foe + struck_since(logged)
    if lost > 0 and gained > 0 then
        sipped = {lost = lost, gained = gained}
        break
    end
end
check.equal(sipped ~= nil, true)
screenshot("sap_sip.png")
check.equal(sipped.gained >= math.max(1, math.floor(sipped.lost / 2)), true)
print(("the burrower's nip took %d HP and it sipped back %d"):format(sipped.lost, sipped.gained))
