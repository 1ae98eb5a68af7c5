-- args: camp
-- options: --no-raster
-- Up on the barn roof, from Granny Orla's stage in the yard: the friends count their climb, talk
-- over the glimmoth asleep below and wish on a falling star, on a window of stars. Climbed again,
-- the count goes on, last time's wish is talked over and let go, and the wish for the barn comes
-- true, once; a third time, Escape takes them straight back down.
local check = require "check"
local yard = require "yard"

local GLIMMOTH, BARN_WISH, WISER = 160, 4, 5
local shot = "roof_" .. game("return _GetLanguage()")

local function glimmoth_experience()
    return game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH))
end

--- Takes a picture of the page once its line is written out, when `pictures` is given.
local function picture(pictures, name)
    if pictures then
        frames(90)
        screenshot(("%s_%s.png"):format(shot, name))
    end
end

--- Climbs up, reads on to the falling star and takes the wish `moves` down from the first, then
--- reads on until the friends are down again.
local function climb(moves, pictures)
    yard.go_to_stage(yard.roof)
    check.eventually(function() return yard.shown("s_tobin") end, 120)
    local pages = 0
    while not yard.shown("falling_star") do
        yard.turn_page()
        pages = pages + 1
        picture(pictures, ("%02d"):format(pages))
        check.equal(pages < 20, true)
    end
    frames(30)
    yard.turn_page()
    frames(20)
    picture(pictures, "wish")
    yard.take(moves)
    for page = 1, 10 do
        if not yard.shown("s_tobin") then
            break
        end
        picture(pictures, ("after_%02d"):format(page))
        yard.turn_page()
    end
    yard.read_until(function() return not yard.on_the_roof() end, 5)
    frames(60)
end

yard.wait_for_camp()
yard.leave()
climb(2, true)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 1)
check.equal(game("return GetVar('RoofWish')"), 3)
check.equal(yard.shown("falling_star"), false)
check.equal(yard.shown("BG"), true)

local experience = glimmoth_experience()
climb(BARN_WISH - 1, false)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 2)
check.equal(game("return GetVar('RoofWish')"), BARN_WISH)
check.equal(glimmoth_experience(), experience + WISER)

yard.up_and_down_the_roof()
check.equal(yard.shown("falling_star"), false)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 3)
check.equal(game("return GetVar('RoofWish')"), BARN_WISH)
check.equal(game("return _GetCancelLabel()"), nil)

-- A fourth climb: the barn's wish, made again, does not come true twice.
climb(BARN_WISH - 1, false)
check.equal(glimmoth_experience(), experience + WISER)
