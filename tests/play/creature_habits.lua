-- args: dungeon
-- options: --seed 4 --no-raster
-- Creatures of the hollow put beside Maren on its first floor: a dewsnail struck below half its
-- health bursts into dewdrops, a dewdrop that outlives a blow may split in two, and a burrower's
-- bites shake the crumbs from her pack, so that she grows hungry much faster than by walking.
local check = require "check"
local turns = require "turns"
local put_beside = require "put_beside"

local DEWDROP, BURROWER, DEWSNAIL = 4600, 150, 220
local MAREN_LEVEL = 6
-- The level of a dewdrop that takes a few of her blows.
local SPLITTING_LEVEL = 9
-- Blows at most at what stands beside her.
local BLOWS = 40
-- Frames after each blow, long enough for it and the answer to be played out.
local WATCH_FRAMES = 50
-- Turns that the burrower has to bite.
local WAITS = 10

--- The foes of kind `id` within two cells of Maren.
local function foes_near(id)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local near = 0
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and math.abs(unit.x - x) <= 2 and math.abs(unit.z - z) <= 2 then
            near = near + 1
        end
    end
    return near
end

--- Maren turns to what stands beside her and strikes it.
local function strike()
    key("Tab")
    frames(4)
    key("Enter")
    frames(WATCH_FRAMES)
end

--- Strikes whatever stands beside Maren until no foe of kind `id` is left near; answers the most
--- of them that were near her at once. The screenshot `name` is taken when there were most.
local function strike_until_gone(id, name)
    local most = foes_near(id)
    for _ = 1, BLOWS do
        if foes_near(id) == 0 then
            break
        end
        strike()
        local near = foes_near(id)
        if near > most then
            most = near
            screenshot(name)
        end
    end
    return most
end

--- Maren at `level`, rested.
local function grow_to(level)
    game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(level))
    frames(30)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(30)
check.equal(foes_near(DEWDROP), 0)
grow_to(MAREN_LEVEL)

-- The dewsnail does not go home: what is left of it is dewdrops (Tobin may send one of the two
-- home in the same turn).
check.equal(put_beside(DEWSNAIL, 4) ~= 0, true)
frames(10)
strike_until_gone(DEWSNAIL, "dewsnail.png")
local burst = foes_near(DEWDROP)
screenshot("dewsnail_burst.png")
print(("dewsnail: %d dewdrop(s) left where it stood"):format(burst))
check.equal(burst >= 1, true)
strike_until_gone(DEWDROP, "dewdrops.png")

-- A sturdy dewdrop that outlives her blows splits in two before long.
check.equal(put_beside(DEWDROP, SPLITTING_LEVEL) ~= 0, true)
frames(10)
local logged = #(battle_log() or {})
local most = strike_until_gone(DEWDROP, "dewdrops_split.png")
local splits = 0
for i = logged + 1, #(battle_log() or {}) do
    if battle_log()[i]:find("Dewdrop.*splits in two") then
        splits = splits + 1
    end
end
print(("dewdrops: %d split(s), %d near her at most"):format(splits, most))
check.equal(splits >= 1 and most >= 2, true)

-- The burrower bites Maren as she waits; by walking, so many turns cost a point of hunger or two.
check.equal(put_beside(BURROWER, 5) ~= 0, true)
frames(10)
local _, _, hunger = gauges()
for _ = 1, WAITS do
    turns.wait(WATCH_FRAMES)
end
local _, _, now = gauges()
print(("burrower: hunger from %d to %d in %d turns"):format(hunger, now, WAITS))
check.equal(hunger - now >= 5, true)
screenshot("burrower_bites.png")
