-- args: dungeon
-- options: --seed 4
-- waits: the creatures' habits are not on their rows yet: with them the journey's party loses to the Cinder Owl
-- Creatures of the hollow put beside Maren on its first floor: a dewsnail struck below half its
-- health bursts into puddles, and a burrower's bites shake the crumbs from her pack, so that she
-- grows hungry much faster than by walking.
local check = require "check"
local turns = require "turns"
local put_beside = require "put_beside"

local PUDDLE, BURROWER, DEWSNAIL = 110, 150, 220
local MAREN_LEVEL = 6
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
check.equal(foes_near(PUDDLE), 0)
grow_to(MAREN_LEVEL)

-- The dewsnail does not go home: what is left of it is puddles (Tobin may send one of the two
-- home in the same turn).
check.equal(put_beside(DEWSNAIL, 4) ~= 0, true)
frames(10)
strike_until_gone(DEWSNAIL, "dewsnail.png")
local burst = foes_near(PUDDLE)
screenshot("dewsnail_burst.png")
print(("dewsnail: %d puddle(s) left where it stood"):format(burst))
check.equal(burst >= 1, true)
strike_until_gone(PUDDLE, "dewsnail_puddles.png")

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
