-- args: dungeon
-- options: --seed 3 --no-raster
-- A capling beside Maren on the hollow's first floor shakes out its hushing spores: from then on
-- the skill menu will not cast Spark, as no spell can be cast on a hushed floor. She rings the tin
-- bell, the hush lifts, and Spark flies again.
local battle_menu = require "battle_menu"
local check = require "check"
local turns = require "turns"
local walker = require "walker"

local CAPLING = 130
local LEVEL = 8
local TIN_BELL = 0x06200480
local SPARK_ROW = 1
-- Tries at most; her magic is put right with her health.
local TRIES = 12
-- Turns that Maren waits for the capling between her tries.
local WAITS = 2
local WATCH_FRAMES = 60

--- Chooses Spark from the skill menu; answers whether it was cast (the menu closed on it). A
--- refused Spark leaves the menus open, and they are closed again.
local function spark()
    battle_menu.choose(battle_menu.skills)
    for _ = 1, SPARK_ROW do
        key("Down")
        frames(4)
    end
    key("Enter")
    frames(20)
    if top() == "Camp" then
        check.eventually(function()
            key("Escape")
            frames(10)
            return top() ~= "Camp"
        end, 10)
        return false
    end
    frames(WATCH_FRAMES)
    return true
end

check.eventually(function() return top() == "Battle" end, 600)
frames(60)
check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TIN_BELL)), true)
-- It stands at her corner, where her sparks fly past it, so that it stays to shake out its spores.
local function put_at_corner(id, level)
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, way in ipairs({{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) do
        if game(("return _BTL_AddAnyUnit(%d, %d, %d, -1, %d, 0, 0, 0)"):format(id, x + way[1],
            z + way[2], level)) ~= 0 then
            return true
        end
    end
    return false
end
check.equal(put_at_corner(CAPLING, LEVEL), true)
frames(10)

-- She waits for the capling, then tries a spark. The capling weighs its other tricks too, and
-- its blows would wear her down before it hushes the floor: her health is put right now and then.
local function keep_up()
    local hp, max_hp = gauges()
    if hp and hp < max_hp / 2 then
        game("_BTL_ResetStatus(false)")
    end
end
local hushed_at
for try = 1, TRIES do
    for _ = 1, WAITS do
        turns.wait(WATCH_FRAMES)
        keep_up()
    end
    if not spark() then
        hushed_at = try
        break
    end
end
check.equal(hushed_at ~= nil, true)
screenshot("hush_spores.png")

-- Asleep, she cannot ring it: she tries again after a turn.
local rung = false
for _ = 1, 6 do
    if walker.screen_free() and walker.use_item({TIN_BELL}) then
        rung = true
        break
    end
    turns.wait(WATCH_FRAMES)
    keep_up()
end
check.equal(rung, true)
-- Her magic, spent on the sparks before the hush, is put right for the one after.
game("_BTL_ResetStatus(false)")
frames(120)
screenshot("hush_rung_away.png")
-- The capling's spores may have put her to sleep as well: she tries until she is awake.
check.eventually(function()
    local opened, cast = pcall(spark)
    if not opened then
        turns.wait(WATCH_FRAMES)
    end
    return opened and cast
end, 6)
screenshot("hush_lifted_spark.png")
print(("the capling hushed the floor by try %d; the tin bell lifted it"):format(hushed_at))
