-- args: dungeon
-- options: --seed 11 --no-raster
-- Maren sends home the puddles put beside her, one at a time, until she gains a level, which teaches
-- her Flurry: a quick jab with a plain blow straight after it. She chooses it from her skills against
-- a sturdy puddle, and the frames of that turn show both blows; then the camp's menu opens again,
-- and plain blows send the puddle home.
local battle_menu = require "battle_menu"
local check = require "check"
local walker = require "walker"

local PUDDLE = 110
local BLOWS = 60
local STURDY = 5
local TURNS = 10
local CORDIAL = 0x06100005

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

--- Sends home a sturdy puddle beside her by `strike`, one turn at a time; answers the turns taken,
--- counted until the experience it is worth comes in.
local function turns_against_sturdy(strike)
    -- A berry cordial first, so that each fight starts at full health.
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(CORDIAL)), true)
    check.equal(walker.use_item({CORDIAL}), true)
    frames(30)
    check.equal(add_beside(PUDDLE, STURDY), true)
    frames(10)
    key("Tab")
    frames(10)
    local experience = game("return BTL_GetPlayerExp()")
    for turn = 1, TURNS do
        strike(turn)
        frames(90)
        if game("return BTL_GetPlayerExp()") > experience then
            return turn
        end
    end
    return TURNS + 1
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
local level = game("return BTL_GetPlayerLevel()")
-- One puddle at a time: a new one only once the last has been sent home.
local worth = -1
for _ = 1, BLOWS do
    if game("return BTL_GetPlayerExp()") ~= worth then
        worth = game("return BTL_GetPlayerExp()")
        add_beside(PUDDLE, 2)
    end
    key("Tab")
    frames(4)
    key("Enter")
    frames(44)
    if game("return BTL_GetPlayerLevel()") > level then
        break
    end
end
check.equal(game("return BTL_GetPlayerLevel()") > level, true)
frames(200)

-- Her skills at this level: Attack, Spark, Lantern Call, Frost Bloom, Flurry.
local FLURRY_ROW = 4
battle_menu.choose(battle_menu.skills)
for _ = 1, FLURRY_ROW do
    key("Down")
    frames(4)
end
screenshot("flurry_chosen.png")
key("Escape")
frames(10)
check.eventually(function()
    if top() ~= "Camp" then
        return true
    end
    key("Escape")
    frames(10)
    return false
end, 10)

local turns = turns_against_sturdy(function(turn)
    if turn > 1 then
        key("Enter")
        return
    end
    battle_menu.choose(battle_menu.skills)
    for _ = 1, FLURRY_ROW do
        key("Down")
        frames(4)
    end
    key("Enter")
    -- The jab, then the blow that follows it.
    for shot = 1, 8 do
        frames(8)
        screenshot(("flurry_%d.png"):format(shot))
    end
    -- Once the turn is played out, the camp's menu opens again.
    frames(60)
    battle_menu.open()
    key("Escape")
    frames(20)
end)
print(("a sturdy puddle sent home in %d turns, the first of them Flurry"):format(turns))
check.equal(turns <= TURNS, true)
