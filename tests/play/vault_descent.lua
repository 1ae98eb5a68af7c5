-- args: camp
-- options: --seed 3 --no-raster
-- The step from the hollow to the Ember Vault: friends at the level that the hollow leaves them
-- at go down the vault from the yard, and a bot that fights with all the leader knows walks its
-- two floors to the Owl's nest; beaten, they wake by the fire and go down again. It reaches the
-- nest in a few tries, and prints how many it lost.
local check = require "check"
local walker = require "walker"
local yard = require "yard"

walker.versatile = true

-- The level that a walk through the hollow leaves the friends at, and the vault's place among
-- the yard's.
local LEVEL, VAULT = tonumber(os.getenv("VAULT_LEVEL") or "") or 4, 9
local TRIES = 4
local FLOOR_FRAMES = 60 * 60 * 60

--- Goes down the vault from the yard; answers whether the friends came to the nest.
local function descend()
    key("Space")
    check.eventually(function() return top() == "Script" end)
    yard.go_down(VAULT)
    check.equal(game("return GetVar('Dungeon')"), 2)
    while walker.floor() < 3 do
        check.eventually(function() return top() == "Battle" end, 600)
        local floor = walker.floor()
        walker.thorough = false
        local outcome = walker.explore_floor(FLOOR_FRAMES)
        print(("level %d, floor %d: %s"):format(game("return BTL_GetPlayerLevel()"), floor,
                                                outcome))
        if outcome ~= "left" then
            return false
        end
    end
    return true
end

yard.wait_for_camp()
-- The hollow is behind them, and so is what it taught them.
game(("SetVar('HollowCleared', 1) BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(LEVEL))
local lost = 0
local reached = false
for _ = 1, TRIES do
    reached = descend()
    if reached then
        break
    end
    lost = lost + 1
    -- Beaten, the friends wake by the fire.
    check.eventually(function()
        key("Enter")
        return top() == "Camp"
    end, 2400)
    yard.wait_for_camp()
end
print(("vault: %d defeats at level %d, then %s"):format(lost, LEVEL,
                                                      reached and "the nest" or "no nest"))
check.equal(reached, true)
