-- args: camp
-- Up on the barn roof, from Granny Orla's stage in the yard: the friends count their climb, talk
-- over the glimmoth asleep below and wish on a falling star, on a window of stars. Climbed again,
-- the count goes on, last time's wish is talked over and let go, and the wish for the barn comes
-- true, once; a third time, Escape takes them straight back down.
local check = require "check"
local yard = require "yard"

local PAGE = {640, 660}
local shot = "roof_" .. game("return _GetLanguage()")

local function turn_page()
    click(PAGE[1], PAGE[2])
    frames(3)
    click(PAGE[1], PAGE[2])
    frames(40)
end

local function shown(layer)
    return game(("return _is_exist(%q, 3)"):format(layer))
end

--- Climbs up, reads on to the falling star and takes the wish `moves` down from the first, then
--- reads on until the yard is back.
local function climb(moves, pictures)
    yard.go_to_stage(yard.roof)
    check.eventually(function() return shown("BG") and game("return _is_exist('s_tobin', 3)") end, 120)
    local pages = 0
    while not shown("falling_star") do
        turn_page()
        pages = pages + 1
        if pictures then
            frames(90)
            screenshot(("%s_%02d.png"):format(shot, pages))
        end
        check.equal(pages < 20, true)
    end
    frames(30)
    turn_page()
    frames(20)
    if pictures then
        screenshot(shot .. "_wish.png")
    end
    for _ = 1, moves do
        key("Down")
        frames(10)
    end
    key("Enter")
    frames(30)
    for page = 1, 10 do
        if not game("return _is_exist('s_tobin', 3)") then
            break
        end
        if pictures then
            frames(90)
            screenshot(("%s_after_%02d.png"):format(shot, page))
        end
        turn_page()
    end
    -- The sky's pictures are given back as the friends climb down.
    check.eventually(function() return game("return _GetUserIconPath()") == "" end, 120)
    frames(60)
end

yard.wait_for_camp()
yard.leave()
climb(2, true)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 1)
check.equal(game("return GetVar('RoofWish')"), 3)
check.equal(shown("falling_star"), false)
check.equal(shown("BG"), true)

local GLIMMOTH, BARN_WISH, WISER = 160, 4, 5
local experience = game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH))
climb(BARN_WISH - 1, false)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 2)
check.equal(game("return GetVar('RoofWish')"), BARN_WISH)
check.equal(game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH)), experience + WISER)

yard.go_to_stage(yard.roof)
check.eventually(function() return game("return _is_exist('s_tobin', 3)") end, 120)
frames(30)
key("Escape")
for _ = 1, 5 do
    if game("return _GetUserIconPath()") == "" then
        break
    end
    turn_page()
end
check.eventually(function() return game("return _GetUserIconPath()") == "" end, 120)
check.equal(shown("falling_star"), false)
check.equal(game("return GetGlobalVar('RoofClimbs')"), 3)
check.equal(game("return GetVar('RoofWish')"), BARN_WISH)
check.equal(game("return _GetCancelLabel()"), nil)

-- A fourth climb: the barn's wish, made again, does not come true twice.
climb(BARN_WISH - 1, false)
check.equal(game(("return BTL_GetValetExp(%d)"):format(GLIMMOTH)), experience + WISER)
