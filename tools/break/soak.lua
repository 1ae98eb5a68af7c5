-- Plays one case of tests/play for the soak of ./break, with another seed. The case comes from
-- the environment: SOAK_CASE is its script (the bot) or its folder (a monkey, whose module is
-- SOAK_MODULE), SOAK_SEED the seed.
-- It prints "soak floor D:F frames N turns T" at each change of dungeon D or floor F (0 outside),
-- which the soak answers by reading the memory of this process, and "soak tick ..." every few
-- thousand frames; on "soak stop" (when SOAK_FRAMES frames are spent) the case is cut short as
-- having done its share. A monkey plays round after round in the one process, so that its memory
-- can be followed.
local case = assert(os.getenv("SOAK_CASE"), "SOAK_CASE is not set")
local seed = assert(tonumber(os.getenv("SOAK_SEED")), "SOAK_SEED is not set")
local budget = tonumber(os.getenv("SOAK_FRAMES") or "") or math.huge

local TICK_FRAMES = 5000
local POLL_FRAMES = 30

local folder = case:match("%.lua$") and case:match("^(.*)/[^/]+$") or case
local play = folder:match("^(.*)/[^/]+$")
if folder:match("/play$") then
    play = folder
end
package.path = folder .. "/?.lua;" .. folder .. "/lib/?.lua;" .. play .. "/lib/?.lua;" ..
    package.path
math.randomseed(seed)

local spent, turns, since_poll, next_tick = 0, 0, 0, TICK_FRAMES
local floor, dungeon

local function report(what)
    print(("soak %s frames %d turns %d"):format(what, spent, turns))
    io.stdout:flush()
end

local STOP = {}

local function count(n)
    spent = spent + n
    since_poll = since_poll + n
    if since_poll >= POLL_FRAMES then
        since_poll = 0
        local now = game("return GetVar('DungeonFloor')")
        local into = game("return GetVar('Dungeon')")
        if now ~= floor or into ~= dungeon then
            floor, dungeon = now, into
            report(("floor %s:%s"):format(tostring(into), tostring(now)))
        end
    end
    if spent >= next_tick then
        next_tick = next_tick + TICK_FRAMES
        report("tick")
    end
    if spent >= budget then
        error(STOP)
    end
end

-- Every play function that runs frames counts them.
local ran = {frames = 0, key = 2, click = 3, wheel = 1, type_text = 1}
for name, fixed in pairs(ran) do
    local original = _G[name]
    _G[name] = function(...)
        original(...)
        count(name == "frames" and (...) or fixed)
    end
end

-- The bot's turns: its steps that went somewhere, and its blows.
local walker = require "walker"
local step, attack = walker.step, walker.attack
walker.step = function(...)
    local x, z = step(...)
    if x then
        turns = turns + 1
    end
    return x, z
end
walker.attack = function(...)
    attack(...)
    turns = turns + 1
end

local function play_case()
    if case:match("%.lua$") then
        -- Loaded and called from here, not by dofile: the play functions let frames pass by
        -- yielding, which cannot cross a C function.
        assert(loadfile(case))()
        return
    end
    -- A monkey's folder: SOAK_MODULE names the module that its scripts play. Round after round,
    -- each with a seed of its own, until the frames are spent or the game has left the battle
    -- for good.
    local monkey = require(assert(os.getenv("SOAK_MODULE"), "SOAK_MODULE is not set"))
    for round = 0, math.huge do
        -- The yard's monkey starts at the camp fire and ends at the yard's question.
        if round > 0 and top() == "Script" and case:match("camp") then
            require("yard").go(require("yard").fire)
        end
        monkey(seed + round * 7919)
        report("round " .. round)
        if case:match("dungeon") and top() ~= "Battle" then
            return
        end
    end
end

local ok, failure = pcall(play_case)
if not ok and failure ~= STOP then
    error(failure, 0)
end
report(ok and "end" or "stop")
