-- The screens of the camp and the story that the README and a reader of either language look at,
-- written as screenshots named for the language: local pictures = require "camp_pictures"
local check = require "check"
local yard = require "yard"

local pictures = {}

--- The camp fire's menu, the system menu over it, the load screen, the barn with its list and a
--- companion's sheet, and the stall's picker of how many.
function pictures.camp(language)
    local function shot(name)
        screenshot(("%s_%s.png"):format(name, language))
    end
    yard.wait_for_camp()
    shot("fire")
    key("F6")
    frames(15)
    check.equal(top(), "SystemMenu")
    shot("system_menu")
    key("Escape")
    frames(15)
    yard.press("Down", 4)
    yard.press("Enter")
    frames(30)
    shot("load")
    yard.press("Escape")
    frames(15)
    yard.press("Escape")
    check.eventually(function() return top() == "Script" end)
    yard.go(yard.barn)
    shot("barn")
    yard.press("Enter")
    shot("barn_list")
    yard.press("Escape")
    yard.leave()
    yard.go(yard.stall)
    yard.press("Enter")
    yard.press("Enter")
    shot("stall_picker")
end

--- The opening's first lines: the narration, and Maren's line with the ruby over the Heart Flame.
function pictures.story(language)
    check.eventually(function() return top() == "Script" end, 60)
    frames(200)
    yard.turn_page()
    frames(120)
    screenshot(("story_%s.png"):format(language))
end

--- The first floor of the Mossy Hollow with the HUD's gauges, and the operation guide over it.
function pictures.dungeon(language)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(90)
    screenshot(("floor_%s.png"):format(language))
    key("F2")
    frames(40)
    screenshot(("guide_%s.png"):format(language))
    key("F2")
    frames(20)
end

return pictures
