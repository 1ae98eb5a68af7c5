-- args: camp
-- options: --no-raster
-- Tobin's easel, beside Granny Orla's stage in the yard: the yard fades into the evening, the
-- canvas fills stroke by stroke as the pages are turned, Granny Orla comes over humming, the
-- picture is named from the friends' three names, the friends crowd round it, and the evening is
-- kept on the wall by the fire before the yard comes back.
local check = require "check"
local yard = require "yard"
local screen = require "screen"

local YARD_MUSIC = 3
-- The pages before the picture's names are offered: four while Tobin paints, the hum, Tobin's
-- present, Granny Orla's answer, and the question, which the names follow.
local PAGES_TO_THE_NAMES = 9
local BRAVE_CABBAGE = 3 -- the third name, and the value it is offered with
-- A click low in the window turns a page.
local PAGE = {640, 660}

local function turn_page()
    screen.click(PAGE[1], PAGE[2])
    frames(3)
    screen.click(PAGE[1], PAGE[2])
    frames(60)
end

local function shown(layer)
    return game(("return _is_exist(%q, 3)"):format(layer))
end

--- From the yard's question, goes to the easel beside Granny Orla's stage.
local function to_the_easel()
    yard.go_to_stage(yard.easel)
end

--- Reads on to the picture's names.
local function to_the_names()
    for _ = 1, PAGES_TO_THE_NAMES do
        turn_page()
    end
    frames(30)
end

yard.wait_for_camp()
local picture = "picture_" .. game("return _GetLanguage()")
yard.leave()
to_the_easel()
-- The yard as it stood fades away over the evening with the easel.
frames(20)
check.equal(shown("yard_before"), true)
check.equal(shown("easel"), true)
check.eventually(function() return not shown("yard_before") end, 120)
frames(60)
screenshot(picture .. "_easel.png")
to_the_names()
screenshot(picture .. "_names.png")
check.equal(game("return GetVar('MusicNo')"), YARD_MUSIC)
key("Down")
frames(10)
key("Down")
frames(10)
key("Enter")
frames(20)
check.equal(game("return GetVar('Result')"), BRAVE_CABBAGE - 1)
check.equal(game("return GetVar('Code')"), BRAVE_CABBAGE)
-- Renamed, the picture stands in front of the friends, its name under it in big letters.
check.eventually(function() return shown("picture") end, 60)
check.equal(shown("easel"), false)
frames(60)
screenshot(picture .. "_named.png")
turn_page()
turn_page()
check.eventually(function() return shown("kept") end, 60)
frames(30)
screenshot(picture .. "_kept.png")
check.equal(shown("picture"), false)
check.equal(shown("s_tobin"), false)
turn_page()
check.eventually(function() return shown("BG") and not shown("kept_fading") and not shown("kept") end,
                 120)
check.equal(game("return GetVar('MusicNo')"), YARD_MUSIC)
frames(60)
screenshot(picture .. "_yard_again.png")

-- Painted again, the names are offered with the cursor on the one that the picture was given:
-- the name above it is one step up.
to_the_easel()
check.eventually(function() return not shown("yard_before") end, 120)
to_the_names()
key("Up")
frames(10)
key("Enter")
frames(20)
check.equal(game("return GetVar('Code')"), BRAVE_CABBAGE - 1)
