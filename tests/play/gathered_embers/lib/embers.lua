-- What the cases of this folder share: the Cinder Owl as the boss beside Maren, at the level that
-- the story brings both of them to the nest. Maren strikes until the owl, hurt, beats down her
-- braziers and gathers their embers: then she grows a level bigger every turn, with the glow of a
-- level gained and a line in the battle's log, until shrinking dew stops her. Maren sends her home.
local callers = require "callers"
local check = require "check"
local under_condition = require "under_condition"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local walker = require "walker"

local embers = {}

local CINDER_OWL, LEVEL, MAREN_LEVEL = 210, 3, 6
local SHRINKING_DEW = 0x06200442
local GROWTH, STUNTED = 0x2400002D, 0x24000038
-- Strikes before she gathers her embers, and in all, at most.
local STRIKES_TO_GROW, STRIKES = 30, 60
-- Frames to watch for a level gained once a turn has begun, and tries at the screen after it.
local WATCH_FRAMES, TRIES = 240, 20
-- Frames from a level gained to its glow.
local GLOW_FRAMES = 36

local function owl()
    return walker.unit(CINDER_OWL)
end

--- The ids of the conditions that the owl is under; nil while she is not on the floor.
local function owl_conditions()
    local unit = owl()
    return unit and unit.conditions
end

--- Lets the turn that a key began be played out, until the screen is Maren's again.
local function played_out()
    frames(20)
    for _ = 1, TRIES do
        if walker.screen_free() then
            return
        end
    end
    error("the turn was not played out")
end

local function strike()
    key("Tab")
    frames(4)
    key("Enter")
    played_out()
end

--- Passes a turn, Maren keeping her hands still; when the owl grows a level in it, its glow is
--- caught in screenshots named after `shot`. Answers the owl's level after it.
local function wait_and_watch(shot)
    callers.keep_up()
    local before = owl().level
    turns.wait()
    for _ = 1, WATCH_FRAMES, 4 do
        frames(4)
        if shot and owl().level > before then
            -- The camera turns to her first; the glow rises at her feet a little later.
            frames(GLOW_FRAMES)
            for n = 1, 3 do
                screenshot(("%s_%d.png"):format(shot, n))
                frames(4)
            end
            break
        end
    end
    played_out()
    return owl().level
end

--- Plays the fight; `words` are the log's words for her growing, and `shot` names the
--- screenshots.
function embers.fight(words, shot)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(120)
    game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
    frames(10)
    check.equal(put_beside(CINDER_OWL, LEVEL, true) ~= 0, true)
    frames(10)

    -- Struck down to three fifths of her health, she dims the braziers and gathers the embers.
    local strikes = 0
    repeat
        strike()
        strikes = strikes + 1
    until under_condition(owl_conditions(), GROWTH) or strikes == STRIKES_TO_GROW
    check.equal(under_condition(owl_conditions(), GROWTH), true)
    check.equal(told(words), 0)
    local level = owl().level
    print(("she gathered the embers after %d strikes, at level %d"):format(strikes, level))
    screenshot(shot .. "_gathered.png")

    -- The next turns she grows, a level each.
    for turn = 1, 2 do
        check.equal(wait_and_watch(turn == 1 and shot), level + turn)
    end
    check.equal(told(words), 2)

    -- Shrinking dew makes her a level smaller, and she grows no more while the embers glow on.
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(SHRINKING_DEW)), true)
    key("Tab")
    frames(10)
    check.equal(walker.screen_free(), true)
    check.equal(walker.use_item({SHRINKING_DEW}), true)
    played_out()
    check.equal(under_condition(owl_conditions(), STUNTED), true)
    check.equal(under_condition(owl_conditions(), GROWTH), true)
    check.equal(owl().level, level + 1)
    screenshot(shot .. "_stunted.png")
    for _ = 1, 3 do
        check.equal(wait_and_watch(), level + 1)
    end
    check.equal(told(words), 2)

    -- Maren sends her home; her brood has come meanwhile, and Maren is kept on her feet.
    while game("return BTL_IsBossAlive()") and strikes < STRIKES do
        callers.keep_up()
        strike()
        strikes = strikes + 1
    end
    check.equal(game("return BTL_IsBossAlive()"), false)
    print(("she went home after %d strikes"):format(strikes))
end

return embers
