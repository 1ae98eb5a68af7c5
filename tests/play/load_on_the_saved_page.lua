-- A save made on a later page of the story, loaded from the title, shows that page again, its
-- line and its picture: the opening's sixth page by the quick save and its fourth by the system
-- menu's Save into a numbered slot, and the well's page after the lantern was taken, lit.
local check = require "check"
local screen = require "screen"
local slot_files = require "slot_files"
local window = require "window"

local QUICK_SAVE = 41001
local QUICK, NUMBERED = 0, 3
local SIXTH_PAGE = "Down the well? At night?"
local FOURTH_PAGE = "I brought the evening bread!"
local WELL_PAGE = "It lights in my hands!"
local LOAD_X, LOAD_Y = 640, 482
-- The window's picture and the loaded one differ by no more than the lit cursor of the page.
local SAME_PICTURE = 0.01

local function page_shows(text)
    local shown, visible = story_window()
    return visible and shown:find(text, 1, true) ~= nil
end

--- Turns the story's pages with Enter until `done()` holds.
local function read_until(done)
    check.eventually(function()
        if done() then
            return true
        end
        key("Enter")
        frames(20)
        return false
    end, 1200)
end

--- Turns the pages until the window shows `text`, and lets it settle.
local function read_to(text)
    read_until(function() return page_shows(text) end)
    frames(90)
end

--- Back to the title by the window's menu.
local function to_title()
    command(window.return_to_title)
    frames(5)
    key("Y")
    check.eventually(function() return top() == "Title" end, 300)
    frames(120)
end

--- From the title, Load, the slot, Yes; then the story's page, settled.
local function load_from_title(slot)
    screen.point(LOAD_X, LOAD_Y)
    frames(5)
    screen.click(LOAD_X, LOAD_Y)
    check.eventually(function() return top() == "SystemMenu" end, 60)
    frames(20)
    slot_files.choose(slot)
    frames(20)
    key("Y")
    check.eventually(function() return top() == "Script" end, 300)
    -- The pointer off the window's text, as it was when the page was saved.
    screen.point(20, 20)
    frames(120)
end

check.eventually(function() return top() == "Title" end)
frames(120)
key("Enter")
check.eventually(function() return top() == "Script" end, 60)

-- The fourth page goes into a numbered slot by the system menu's Save.
screen.point(20, 20)
read_to(FOURTH_PAGE)
screenshot("fourth_page.png")
slot_files.save_by_menu(NUMBERED, "Script")
screen.point(20, 20)

-- The sixth by the quick save.
read_to(SIXTH_PAGE)
screenshot("sixth_page.png")
command(QUICK_SAVE)
frames(20)
check.equal(slot_files.exists(QUICK), true)

to_title()
load_from_title(QUICK)
screenshot("sixth_page_loaded.png")
check.equal(page_shows(SIXTH_PAGE), true)
check.equal(differs_from("sixth_page.png") < SAME_PICTURE, true)

to_title()
load_from_title(NUMBERED)
screenshot("fourth_page_loaded.png")
check.equal(page_shows(FOURTH_PAGE), true)
check.equal(differs_from("fourth_page.png") < SAME_PICTURE, true)
-- The page read on from there is the next one.
key("Enter")
frames(20)
key("Enter")
frames(40)
check.equal(page_shows("The flame is gone, Tobin."), true)

-- At the well, the scene that the opening goes on to, past the lantern taken by Enter.
read_until(function() return game("return _haslink('')") end)
frames(30)
key("Enter")
read_to(WELL_PAGE)
screenshot("well_page.png")
command(QUICK_SAVE)
frames(20)
to_title()
load_from_title(QUICK)
screenshot("well_page_loaded.png")
check.equal(page_shows(WELL_PAGE), true)
check.equal(game("return _haslink('')"), false)
check.equal(differs_from("well_page.png") < SAME_PICTURE, true)
