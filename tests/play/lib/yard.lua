-- Granny Orla's yard, for play scripts: local yard = require "yard"
--
-- A new game with the argument "camp" starts at the camp fire; leaving it asks where to go next.
local check = require "check"
local screen = require "screen"

local yard = {}

--- The keys that the yard's helpers press; `yard.use_pad()` swaps them for the pad's, whose first
--- button confirms and whose second cancels.
yard.keys = {confirm = "Enter", cancel = "Escape", up = "Up", down = "Down", right = "Right"}

local PAD_KEYS = {confirm = "Pad1", cancel = "Pad2", up = "PadUp", down = "PadDown",
                  right = "PadRight", pad = true}

function yard.use_pad()
    yard.keys = PAD_KEYS
end

--- The places of the yard, in the order that its question offers them.
yard.fire, yard.stall, yard.trader, yard.bench, yard.chest, yard.parcels, yard.barn = 1, 2, 3, 4, 5, 6, 7

--- The party's coins, as the scripts keep them.
function yard.money()
    return game("return DAT_GetSigned(3)")
end

--- What the last visit handed back.
function yard.result()
    return game("return GetVar('Result')")
end

--- Waits for the camp's menus, then lets them settle.
function yard.wait_for_camp()
    check.eventually(function() return top() == "Camp" end)
    frames(20)
end

--- Leaves a facility's top menu with the cancel key, back to the yard's question.
function yard.leave()
    key(yard.keys.cancel)
    check.eventually(function() return top() == "Script" end)
    frames(10)
end

-- A point of the message window, below the list of places in either language: a click there
-- hurries the line on without choosing a place. It is a point of the design, wherever the window
-- is as large.
local LINE_X, LINE_Y = 640, 650

--- Turns a page of the story: a click completes the line, and the next turns the page.
function yard.turn_page()
    screen.click(LINE_X, LINE_Y)
    frames(3)
    screen.click(LINE_X, LINE_Y)
    frames(40)
end

--- Whether the story shows the layer `name` (a picture or a standing character).
function yard.shown(name)
    return game(("return _is_exist(%q, 3)"):format(name))
end

--- Turns pages until `done()` holds, at most `pages` of them, and then waits for it.
function yard.read_until(done, pages)
    for _ = 1, pages do
        if done() then
            break
        end
        yard.turn_page()
    end
    check.eventually(done, 120)
end

--- Whether the friends are up on the barn roof: its sky's pictures are loaded until they are down.
function yard.on_the_roof()
    return game("return _GetUserIconPath()") ~= ""
end

--- Takes the choice `moves` down from where the menu's cursor starts.
function yard.take(moves)
    for _ = 1, moves do
        key(yard.keys.down)
        frames(10)
    end
    key(yard.keys.confirm)
    frames(30)
end

--- Climbs onto the barn roof from the stage and straight back down with Escape.
function yard.up_and_down_the_roof()
    yard.go_to_stage(yard.roof)
    check.eventually(function() return yard.shown("s_tobin") end, 120)
    frames(30)
    key("Escape")
    yard.read_until(function() return not yard.on_the_roof() end, 5)
end

-- Frames in which the yard's short line is written out whole.
local LINE_FRAMES = 60

--- Hurries the yard's line on to its question with two clicks beside the list of places; the pad
--- lets the line be written out and turns the page with its first button.
function yard.turn_line()
    if yard.keys.pad then
        frames(LINE_FRAMES)
        key(yard.keys.confirm)
        frames(30)
        return
    end
    screen.click(LINE_X, LINE_Y)
    frames(3)
    screen.click(LINE_X, LINE_Y)
    frames(30)
end

--- Reads the yard's line and chooses `place` of its question.
local function choose(place)
    frames(30)
    yard.turn_line()
    for _ = 2, place do
        key(yard.keys.down)
        frames(2)
    end
    key(yard.keys.confirm)
end

--- From the yard's question (or the story's line before it), goes to `place`.
function yard.go(place)
    choose(place)
    yard.wait_for_camp()
end

--- From the yard's question (or the story's line before it), goes down the dungeon at `place`
--- and waits for its first floor.
function yard.go_down(place)
    choose(place)
    check.eventually(function() return top() == "Battle" end, 600)
end

--- Granny Orla's stage, the yard's place after who comes along, and what it offers.
yard.stage, yard.show, yard.easel, yard.letter, yard.roof, yard.oven, yard.juggle = 11, 1, 2, 3, 4, 5, 6

--- Reads the stage's line, which comes when the stage is chosen, and takes `offer` of it.
function yard.take_from_stage(offer)
    frames(30)
    screen.click(640, 660)
    frames(3)
    screen.click(640, 660)
    frames(30)
    for _ = 2, offer do
        key("Down")
        frames(10)
    end
    key("Enter")
end

--- From the yard's question (or the story's line before it), goes to Granny Orla's stage and
--- takes `offer` of it.
function yard.go_to_stage(offer)
    choose(yard.stage)
    yard.take_from_stage(offer)
end

--- Presses `name` `times` times, with frames for the menus to follow.
function yard.press(name, times)
    for _ = 1, times or 1 do
        key(name)
        frames(6)
    end
end

--- The goods that the stall's list shows on a page.
yard.GOODS_PAGE = 10

--- From the stall's top menu, buys `pieces` (1 by default) of the goods at `row` of its list,
--- counted from 1 over its pages, and goes back to the top menu.
function yard.buy(row, pieces)
    local keys = yard.keys
    yard.press(keys.confirm) -- Buy
    yard.press(keys.right, math.floor((row - 1) / yard.GOODS_PAGE))
    yard.press(keys.down, (row - 1) % yard.GOODS_PAGE)
    yard.press(keys.confirm)
    yard.press(keys.up, (pieces or 1) - 1) -- each a piece more than a single one
    yard.press(keys.confirm)
    yard.press(keys.cancel)
end

--- The dungeons that the yard's question offers after its seven places: the hollow and the vault.
yard.hollow, yard.vault = 8, 9

-- Descents of the hollow at most for one level, and tries of the vault.
local DESCENTS, VAULT_TRIES = 8, 3

local function var(name)
    return game(("return GetVar(%q)"):format(name))
end

local function level()
    return game("return BTL_GetPlayerLevel()")
end

--- From the camp fire's menu, goes down the hollow until it is cleared and the party has come to
--- `to`, as `way` plays it; a defeat wakes the friends by the fire, and they go down again.
local function grow(way, to)
    local descents = 0
    repeat
        descents = descents + 1
        way.leave_fire_for(yard.hollow)
        check.equal(var("Dungeon"), 1)
        way.descend()
        way.read_until(function() return top() == "Camp" end)
    until descents == DESCENTS or (var("HollowCleared") == 1 and level() >= to)
    check.equal(var("HollowCleared"), 1)
    check.equal(level() >= to, true)
end

--- From the camp fire's menu, grows the party in the hollow to `way.level` and goes down the vault
--- to the Cinder Owl's nest, as `way` plays it: `way.leave_fire_for(place)` goes down a dungeon of
--- the yard's question, `way.descend(stop_at)` walks its floors, `way.read_until(done)` reads the
--- story on. Beaten in the vault, the friends grow a level more before they try again. Checks that
--- they stand in the nest, with her there.
function yard.reach_the_nest(way)
    local to, reached = way.level, "lost"
    for _ = 1, VAULT_TRIES do
        grow(way, to)
        way.leave_fire_for(yard.vault)
        check.eventually(function() return top() == "Battle" end, 600)
        check.equal(var("Dungeon"), 2)
        reached = way.descend(3)
        if reached == "there" then
            break
        end
        way.read_until(function() return top() == "Camp" end)
        to = level() + 1
    end
    check.equal(reached, "there")
    check.equal(var("DungeonFloor"), 3)
    check.equal(game("return BTL_IsBossAlive()"), true)
end

return yard
