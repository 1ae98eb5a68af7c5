-- A scene watched again from the title's Scenes is no game of the player's: read by the keys past
-- the well's choice and on to its end, it writes no save slot, and neither the system menu nor
-- the window menu's Save saves while it runs. It ends where the scene ends, and the title it goes
-- back to stands alone, with Scenes lit, and takes no Enter meant for the scene.
local check = require "check"
local slot_files = require "slot_files"
local screen = require "screen"
local story = require "story_keys"
local window = require "window"

local LAST_AUTOMATIC = 109
-- The story's message window, in the design's pixels.
local BOX_LEFT, BOX_TOP, BOX_WIDTH, BOX_HEIGHT = 80, 476, 1120, 218
local YARD_SEEN = 4 -- The yard's scene among the scenes seen, the title's list of them.

-- The slots written since `before` was taken.
local function slots_written(before)
    local written = {}
    for slot = 0, LAST_AUTOMATIC do
        if slot_files.exists(slot) and not before[slot] then
            written[#written + 1] = slot
        end
    end
    return #written == 0 and "none" or table.concat(written, " ")
end

local function slots_now()
    local now = {}
    for slot = 0, LAST_AUTOMATIC do
        now[slot] = slot_files.exists(slot)
    end
    return now
end

-- A new game read past the well's choice and its save point, so that there is a game that a save
-- would write, and back to the title, where the well's scene can now be chosen among the scenes.
check.eventually(function() return top() == "Title" end, 300)
frames(150)
key("Enter")
check.eventually(function() return top() == "Script" end, 60)
story.read_to_the_lantern("Enter")
key("Enter")
check.eventually(function()
    key("Enter")
    frames(20)
    return game("return HasVar('StoryGear')")
end, 60 * 30)
frames(30)
command(window.return_to_title)
frames(5)
key("Y")
check.eventually(function() return top() == "Title" end, 300)
frames(150)
local before = slots_now()

-- New Game is lit: Down, Down lights Scenes, Enter opens the list, and Down and Enter watch the
-- scene at the old well, which begins with no save point of its own.
key("Down")
frames(10)
key("Down")
frames(10)
key("Enter")
frames(30)
key("Down")
frames(10)
key("Enter")
check.eventually(function() return top() == "Script" end, 60)
check.equal(game("return GetVar('Watching')"), 1)

story.read_to_the_lantern("Enter")
key("Enter")
frames(30)
-- F6 offers no Save: Enter on its row opens no slots, and a click where the first slot would be
-- writes nothing.
key("F6")
check.eventually(function() return top() == "SystemMenu" end, 200)
frames(20)
screenshot("system_menu_while_watching.png")
key("Enter")
frames(20)
slot_files.choose(0)
frames(20)
check.equal(slots_written(before), "none")
key("Escape")
check.eventually(function() return top() == "Script" end, 200)
-- The window menu's Save, a page slot and the quick save, lets nothing through either.
command(window.first_save_slot + 3)
frames(30)
key("Y")
frames(30)
command(window.quick_save)
frames(30)
check.equal(slots_written(before), "none")

-- Past the choice at the well and its save point, to the scene's end at the title: the scene ends
-- where the friends leave the well, and does not run on into Granny Orla's yard.
local yard_shown = false
check.eventually(function()
    key("Enter")
    frames(20)
    yard_shown = yard_shown or game(("return bit.band(GetSave99Flag(3), %d) ~= 0"):format(YARD_SEEN))
    return top() == "Title"
end, 60 * 60)
check.equal(yard_shown, false)
-- The Enters that the reader goes on pressing while the title comes in choose nothing: its
-- buttons are not there yet.
for _ = 1, 3 do
    key("Enter")
    frames(10)
end
frames(60)
check.equal(top(), "Title")

-- The title comes back with Scenes lit, where the player left it: one Enter more, once its buttons
-- stand, opens the list of scenes again and begins no new game.
frames(120)
key("Enter")
frames(30)
check.equal(top(), "Title")
check.equal(game("return GetVar('Watching')"), 1)
key("Escape")
frames(30)

-- A new game begun from there fades in from the title alone: no line of the scene watched before
-- stays in a window over it.
key("Up")
frames(10)
key("Up")
frames(30)
screenshot("title_after_the_scene.png")
key("Enter")
frames(5)
local left, top_edge = screen.at(BOX_LEFT, BOX_TOP)
local right, bottom = screen.at(BOX_LEFT + BOX_WIDTH, BOX_TOP + BOX_HEIGHT)
check.equal(differs_from("title_after_the_scene.png", left, top_edge, right - left,
                         bottom - top_edge) < 0.05, true)
check.equal(slots_written(before), "none")
