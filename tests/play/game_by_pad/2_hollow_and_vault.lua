-- options: --no-raster --seed 7
-- A new process loads the camp's save, the newest, by the pad, and looks in at every place of
-- the yard. At the stall two buns are bought with the count picker and mint tea from the goods'
-- second page; down the well, on the first floor, a bun is eaten from the battle's menu, the lead
-- goes to Tobin and back, the tea is put on a shortcut of the pad and drunk from it, and the table
-- of the controls and the battle's log are looked at. The three floors of the Mossy Hollow are
-- walked to their stairs, whose question is answered by the pad. The friends go down the hollow
-- again until they have grown strong enough for the vault, and again when the vault has beaten
-- them; its two floors lead to the Cinder Owl's nest, where the game is saved from the battle's
-- menu.
local by_pad = require "by_pad"
local check = require "check"
local ledger = require "ledger"
local walker = require "walker"
local yard = require "yard"

local var = by_pad.var
-- The buns and mint tea, by the ids of the sample, and their rows among the stall's goods.
local BUN, BUN_ROW, TEA, TEA_ROW = 0x06000001, 9, 0x06100002, 15
local MAREN, TOBIN = 10, 20
-- The level that the party goes down the hollow for before it tries the vault.
local LEVEL_FOR_THE_VAULT = 6

by_pad.load_slot(by_pad.camp_slot)
check.eventually(function() return top() == "Camp" end)
frames(20)
key("Pad2")
check.eventually(function() return top() == "Script" end)
-- Every place of the yard, left again with the cancel button; at the stall, the buns and the tea.
-- The camp fire comes last.
for place = yard.stall, yard.barn do
    yard.go(place)
    if place == yard.stall then
        yard.buy(BUN_ROW, 2)
        check.equal(ledger.pieces(BUN), 2)
        yard.buy(TEA_ROW)
        check.equal(ledger.pieces(TEA), 1)
    end
    yard.leave()
end
yard.go(yard.fire)
key("Pad2")
check.eventually(function() return top() == "Script" end)

yard.go_down(yard.hollow)
frames(60)
check.equal(walker.use_item({BUN}), true)
check.equal(ledger.pieces(BUN), 1)
-- The start button hands the lead to Tobin on the floor too, and back, once the bun's turn has
-- been played out.
frames(60)
for _, next_leader in ipairs({TOBIN, MAREN}) do
    key("Pad8")
    frames(40)
    check.equal(top(), "Battle")
    check.equal(game("return BTL_GetActivePlayer()"), next_leader)
end
-- The first button with the left trigger held is the first shortcut, as the key 1 is: the walker
-- asks by it whether the screen is free.
check.equal(walker.screen_free(), true)

--- Presses `button` with the left trigger held: the pad's shortcuts 1 to 5.
local function shortcut(button)
    hold("PadLT")
    frames(2)
    key(button)
    frames(20)
    release("PadLT")
    frames(10)
end
-- The mint tea goes on the third shortcut, the trigger with the third button, from the
-- belongings, for both friends; in the battle the same buttons offer it, and the first drinks it.
local THIRD = "Pad3"
local _, tea_place = ledger.first("bag", TEA)
check.eventually(function()
    key("Pad3")
    frames(30)
    return top() == "Camp"
end, 20)
yard.press("Pad1")
frames(10)
yard.press("PadDown", tea_place)
shortcut(THIRD)
yard.press("Pad1")
check.eventually(function()
    if top() == "Camp" then
        key("Pad2")
    end
    frames(20)
    return top() == "Battle"
end, 200)
frames(30)
shortcut(THIRD)
check.equal(top(), "Camp")
yard.press("Pad1")
frames(90)
check.equal(ledger.pieces(TEA), 0)
check.eventually(function() return top() == "Battle" end, 200)
frames(60)

--- Whether the screen that `button` opens holds the party: a tap of the way behind Maren turns her
--- neither there nor anywhere, until `close` has closed it again.
local function holds_the_party(button, close)
    local facing = game("return BTL_GetPlayerDir()")
    local x, z = walker.cell()
    local behind = (math.floor(facing / 2) + 2) % 4 + 1
    key(button)
    frames(30)
    key(walker.keys.ways[behind])
    frames(30)
    local nx, nz = walker.cell()
    local held = game("return BTL_GetPlayerDir()") == facing and nx == x and nz == z
    key(close)
    frames(30)
    return held
end
-- The right thumb button shows the table of the controls, as F2 does, and the first button
-- dismisses it; the left thumb button opens the battle's log, as F5 does, and the cancel button
-- closes it.
check.equal(holds_the_party("Pad10", "Pad1"), true)
check.equal(holds_the_party("Pad9", "Pad2"), true)
local function descend(stop_at)
    return walker.descend(stop_at, by_pad.floor_frames, by_pad.walk)
end
check.equal(descend(), "left")
by_pad.read_until(function() return top() == "Camp" end)
check.equal(var("HollowCleared"), 1)

yard.reach_the_nest({leave_fire_for = by_pad.leave_fire_for, descend = descend,
                     read_until = by_pad.read_until, level = LEVEL_FOR_THE_VAULT})
frames(60)
by_pad.save_in_battle(by_pad.nest_slot)
