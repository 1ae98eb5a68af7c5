-- A monkey in the Mossy Hollow: random keys, buttons and clicks for 20,000 frames. Every so often
-- it lets go of everything and checks that the battle is still on top and gives the player
-- control again: a step or an attack goes through. The keys that leave the battle for what it
-- does not own (the function keys, the system menu, the camp's menus) are left out.
local check = require "check"
local screen = require "screen"
local walker = require "walker"

local TOTAL_FRAMES = 20000
local PROBE_EVERY = 1500
-- Frames that the battle may take to give control back once nobody presses anything.
local CALM_FRAMES = 600

local TAPS = {
    "Enter", "Space", "Home", "End", "PageUp", "PageDown", "Insert", "Delete", "Z", "1", "2", "3",
    "Y", "N", "Pad1", "Pad2", "Pad3", "Pad4", "Pad5", "Pad6", "Pad7", "Pad8",
}
local HELD = {
    "Up", "Down", "Left", "Right", "PadUp", "PadDown", "PadLeft", "PadRight", "Shift", "Tab",
    "Ctrl", "PadLT", "PadRT",
}
local BUTTONS = {"left", "right", "middle", "extra1"}

local held = {}

local function let_go()
    for name in pairs(held) do
        release(name)
    end
    held = {}
end

--- One random deed of the monkey; answers the frames that it took.
local function act()
    local roll = math.random()
    if roll < 0.35 then
        key(TAPS[math.random(#TAPS)])
        return 2
    elseif roll < 0.65 then
        local name = HELD[math.random(#HELD)]
        if held[name] then
            release(name)
            held[name] = nil
        else
            hold(name)
            held[name] = true
        end
        local wait = math.random(1, 20)
        frames(wait)
        return wait
    elseif roll < 0.85 then
        -- Anywhere in the window, whatever its size.
        local width, height = screen.size()
        click(math.random(0, width - 1), math.random(0, height - 1),
              BUTTONS[math.random(#BUTTONS)])
        return 3
    elseif roll < 0.9 then
        local width, height = screen.size()
        point(math.random(0, width - 1), math.random(0, height - 1))
        wheel(math.random(-2, 2))
        return 1
    end
    local wait = math.random(1, 30)
    frames(wait)
    return wait
end

-- How a battle ends when the party falls.
local LOST = 3

--- Out of the battle only between floors, over the scene after it, or in the shortcut list. A
--- fall ends the monkey's play: what comes after it is the story's, not the battle's.
local function back_in_battle()
    -- The pointer stays clear of the choices, which it would light.
    point(0, 0)
    for _ = 1, CALM_FRAMES do
        if top() == "Battle" then
            return true
        end
        if game("return GetVar('HollowCleared')") == 1 or
            game("return BTL_GetLatestResult()") == LOST then
            return false
        end
        -- A number key opens the shortcut list over the battle; the cancel key closes it.
        key(top() == "Camp" and "Space" or "Enter")
    end
    screenshot("left_battle.png")
    error(("the battle did not come back: %s is on top, the last result %d"):format(top(),
        game("return BTL_GetLatestResult()")))
end

local function facing()
    return game("return BTL_GetPlayerDir()")
end

--- With nothing pressed, the player must be able to act again: a direction walks that way, or,
--- where the way is taken, turns the player to it; only a player in control does either.
local function expect_control()
    let_go()
    frames(math.floor(CALM_FRAMES / 4))
    for _ = 1, 4 do
        if top() ~= "Battle" then
            return back_in_battle()
        end
        for _, way in ipairs(walker.keys.ways) do
            local before = facing()
            if walker.step(way) or facing() ~= before then
                return true
            end
        end
        -- A question may be open: Enter answers it.
        walker.attack()
        frames(math.floor(CALM_FRAMES / 4))
    end
    screenshot("no_control.png")
    error(("the player never got control back at %s, %s"):format(walker.cell()))
end

return function(seed)
    math.randomseed(seed)
    check.eventually(function() return top() == "Battle" end, 600)
    local spent, next_probe = 0, PROBE_EVERY
    while spent < TOTAL_FRAMES do
        if top() ~= "Battle" then
            let_go()
            if not back_in_battle() then
                return
            end
        end
        spent = spent + act()
        if spent >= next_probe then
            next_probe = next_probe + PROBE_EVERY
            if not expect_control() then
                return
            end
        end
    end
    let_go()
    screenshot(("monkey_%d.png"):format(seed))
    expect_control()
end
