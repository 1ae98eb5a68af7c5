-- args: dungeon
-- options: --seed 3 --no-raster
-- In the Ember Vault, every fifth creature that the friends send home in a descent has the
-- glimmoths gather DP for Granny Orla's jar, more the higher the floor's level, which the log
-- tells, and give the friends back some MP. The floor's pots and crates do not count. The case
-- counts the hollow's first floor as the vault's, and sends puddles home one by one.
local check = require "check"
local meet_beside = require "meet_beside"
local walker = require "walker"

local EVERY = 5
local PUDDLE = 110
local STRIKES = 12

local function sent_home()
    return game("return GetVar('SentHome')")
end

local function sparks_told()
    local count = 0
    for _, line in ipairs(battle_log() or {}) do
        if line:find("sparks of youkon are gathered", 1, true) then
            count = count + 1
        end
    end
    return count
end

--- Puts a puddle beside the leader and strikes it until it is sent home.
local function send_a_puddle_home()
    meet_beside(PUDDLE, 1)
    for _ = 1, STRIKES do
        if not walker.unit(PUDDLE) then
            return
        end
        walker.attack()
        frames(30)
    end
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
check.equal(sent_home(), 0)
game("SetVar('Dungeon', 2)")
local level = game("return _BTL_GetFloorLevel(2001)")
local gathered = 0
for round = 1, EVERY do
    local dp_before, told_before = game("return BTL_GetYoukon()"), sparks_told()
    send_a_puddle_home()
    frames(120)
    check.equal(sent_home() >= round, true)
    if sent_home() % EVERY == 0 then
        check.equal(sparks_told() > told_before, true)
        check.equal(game("return BTL_GetYoukon()") - dp_before >= 4 + 2 * level, true)
        gathered = gathered + 1
    end
end
check.equal(gathered, 1)
