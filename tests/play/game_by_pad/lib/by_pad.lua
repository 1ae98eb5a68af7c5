-- What the steps of the game played by the pad share: local by_pad = require "by_pad"
local check = require "check"
local walker = require "walker"
local yard = require "yard"

local by_pad = {}

walker.use_pad()
yard.use_pad()

-- The save slots of the steps: by the camp fire, and in the owl's nest.
by_pad.camp_slot, by_pad.nest_slot = 0, 1
-- The rows of the camp fire's menu and of the battle's menu down to their saves.
local FIRE_SAVE, BATTLE_SAVE = 4, 8
-- Frames that a floor may take to walk, at most; the walk goes for every foe that it can reach.
by_pad.floor_frames, by_pad.walk = 60 * 60 * 20, {hunt = math.huge}

local press = yard.press

function by_pad.var(name)
    return game(("return GetVar(%q)"):format(name))
end

--- Reads on with the first button until `done()` holds.
function by_pad.read_until(done, limit)
    check.eventually(function()
        if done() then
            return true
        end
        key("Pad1")
        frames(10)
        return false
    end, limit or 60 * 90)
end

--- On the save or load screen, whose cursor starts on the first cell of the page of the newest of
--- the player's own saves (the first page when there is none, or when the newest is the quick
--- slot; the automatic saves have a page of their own), takes the slot `below` rows further down.
local function take_slot(below)
    press("PadDown", below)
    press("Pad1")
    frames(20)
end

--- From a menu whose cursor is on its first row, takes its save at `row` and saves into `slot`;
--- the notice that follows is closed. The steps save into their slots in order, from the first, so
--- the slot is the one below the newest save.
local function save_from(row, slot)
    press("PadDown", row - 1)
    press("Pad1")
    frames(20)
    check.equal(top(), "SystemMenu")
    take_slot(slot == 0 and 0 or 1)
    check.eventually(function()
        local file = io.open(("user/documents/TarkelWorks/wendrel_4/save/save%03d.dat"):format(slot + 1))
        if file then
            file:close()
        end
        return file ~= nil
    end, 120)
    press("Pad1")
    frames(20)
end

--- Saves into `slot` from the camp fire's menu, and is back there.
function by_pad.save_at_fire(slot)
    save_from(FIRE_SAVE, slot)
    check.eventually(function() return top() == "Camp" end)
end

--- Saves into `slot` from the battle's menu, and is back in the battle.
function by_pad.save_in_battle(slot)
    check.eventually(function()
        key("Pad3")
        frames(30)
        return top() == "Camp"
    end, 20)
    save_from(BATTLE_SAVE, slot)
    check.eventually(function()
        if top() == "Camp" then
            key("Pad2")
        end
        frames(20)
        return top() == "Battle"
    end, 200)
end

--- On the title, loads the save in `slot`, one of the steps' own and the newest, from its load
--- screen: the direction down to Load, the slot's row, the first button, and yes to the question.
function by_pad.load_slot(slot)
    check.eventually(function() return top() == "Title" end)
    frames(120)
    press("PadDown")
    press("Pad1")
    frames(20)
    check.equal(top(), "SystemMenu")
    take_slot(slot)
    press("PadUp")
    press("Pad1")
    frames(60)
end

--- From the camp fire's menu, leaves it and goes down the dungeon at `place` of the yard's question.
function by_pad.leave_fire_for(place)
    check.eventually(function() return top() == "Camp" end)
    frames(20)
    key("Pad2")
    check.eventually(function() return top() == "Script" end)
    yard.go_down(place)
end

--- From the battle's save in the owl's nest, fights her until she falls, and reads on into the
--- ending's staff roll.
function by_pad.win_from_the_nest()
    by_pad.load_slot(by_pad.nest_slot)
    check.eventually(function() return top() == "Battle" end, 600)
    check.equal(by_pad.var("Dungeon"), 2)
    check.equal(walker.floor(), 3)
    frames(60)
    walker.fight_boss(60 * 60 * 8, by_pad.walk)
    check.equal(game("return BTL_IsBossAlive()"), false)
    by_pad.read_until(function() return top() == "Staffroll" end)
    check.equal(by_pad.var("VaultCleared"), 1)
end

-- Frames that a staff roll cut short takes to fade out, at most; seen whole, it runs half a minute.
local CUT_SHORT_FRAMES = 60 * 8

--- Holds `button` over the staff roll, which then ends within moments, and the title follows.
function by_pad.roll_cut_short(button)
    frames(30)
    hold(button)
    check.eventually(function() return top() ~= "Staffroll" end, CUT_SHORT_FRAMES)
    release(button)
    check.eventually(function() return top() == "Title" end, 60 * 90)
end

return by_pad
