-- args: camp
-- options: --no-raster --seed 3
-- In the ending, whoever speaks stands in the picture: when the lanterns of the village are lit
-- again, Granny Orla stands there while she speaks, and the owl on the bakery roof after her
-- has the picture to herself. The game saves itself in the ending, so that the vault's clear is
-- kept, and that save's slot shows a picture of the ending with its line, as every other
-- automatic save does. The vault's floors are left as by their stairs; the ending is read by
-- clicks.
local check = require "check"
local slot_files = require "slot_files"
local win_the_vault = require "win_the_vault"
local yard = require "yard"

local ORLA_LINE = "Mind the fences"
local OWL_LINE = "bakery roof"
local PAGES = 20
local FIRST_AUTO_SLOT, AUTO_SLOTS = 100, 10

--- The automatic slots that hold a save, each with whether its picture file keeps `words`, which
--- the file holds in UTF-16 as the slot's line.
local function auto_saves(words)
    local saves = {}
    for slot = FIRST_AUTO_SLOT, FIRST_AUTO_SLOT + AUTO_SLOTS - 1 do
        if slot_files.exists(slot) then
            local file = io.open((slot_files.path(slot):gsub("%.dat$", ".bmp")), "rb")
            local bytes = file and file:read("*a") or ""
            if file then
                file:close()
            end
            saves[#saves + 1] = bytes:find((words:gsub(".", "%0\0")), 1, true) ~= nil
        end
    end
    return saves
end

--- Turns the ending's pages until the window shows `text`; answers whether it came.
local function read_to(text)
    for _ = 1, PAGES do
        local shown, visible = story_window()
        if visible and shown:find(text, 1, true) then
            return true
        end
        yard.turn_page()
    end
    return false
end

win_the_vault()
check.eventually(function() return top() == "Script" end, 600)
check.equal(read_to(ORLA_LINE), true)
frames(30)
screenshot("orla_in_the_village.png")
check.equal(yard.shown("s_orla"), true)
check.equal(read_to(OWL_LINE), true)
frames(30)
screenshot("owl_on_the_roof.png")
-- The owl has the night's picture to herself. A standing picture's layer is named by what
-- comes before the first "_" of its name.
check.equal(yard.shown("s_owl"), true)
check.equal(yard.shown("s_orla"), false)

-- The last page closes the tale and thanks the player; a version number is no part of a story.
check.equal(read_to("The End"), true)
frames(30)
screenshot("last_page.png")
local last_page = story_window()
check.equal(last_page:find("version", 1, true), nil)
check.equal(last_page:find("Thank you for playing", 1, true) ~= nil, true)

-- On through the staff roll to the title: the ending's save has kept the owl's page.
check.eventually(function()
    yard.turn_page()
    return top() == "Staffroll"
end, 60)
-- Once the roll has ended, the last page does not come back before the title.
check.eventually(function() return top() ~= "Staffroll" end, 60 * 120)
local last_page_again = false
check.eventually(function()
    local shown, visible = story_window()
    last_page_again = last_page_again or (visible and shown:find("The End", 1, true) ~= nil)
    return top() == "Title"
end, 600)
check.equal(last_page_again, false)
local saves = auto_saves(OWL_LINE)
check.equal(#saves, 1)
check.equal(saves[1], true)
