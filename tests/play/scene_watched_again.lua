-- A scene watched again from the title's Scenes is no game of the player's: read by the keys past
-- the well's choice and on to its end, it writes no save slot, and the system menu offers no
-- save while it runs.
local check = require "check"
local slot_files = require "slot_files"
local story = require "story_keys"
local window = require "window"

local FIRST_AUTOMATIC, LAST_AUTOMATIC = 100, 109

local function no_slot_written()
    for slot = 0, LAST_AUTOMATIC do
        if slot_files.exists(slot) then
            return ("slot %d"):format(slot)
        end
    end
    return "none"
end

-- A little of a new game, so that the opening can be chosen among the scenes, and back.
check.eventually(function() return top() == "Title" end, 300)
frames(150)
key("Enter")
check.eventually(function() return top() == "Script" end, 60)
frames(150)
command(window.return_to_title)
frames(5)
key("Y")
check.eventually(function() return top() == "Title" end, 300)
frames(150)

-- New Game is lit: Down, Down lights Scenes, Enter opens the list and Enter watches the opening.
key("Down")
frames(10)
key("Down")
frames(10)
key("Enter")
frames(30)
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
check.equal(no_slot_written(), "none")
key("Escape")
check.eventually(function() return top() == "Script" end, 200)

-- Past the choice at the well and its save point, to the scene's end at the title.
check.eventually(function()
    key("Enter")
    frames(20)
    return top() == "Title"
end, 60 * 60)
check.equal(no_slot_written(), "none")
