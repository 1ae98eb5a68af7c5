-- args: camp
-- options: --no-raster
-- The letter from Tobin's mother, on the edge of Granny Orla's stage: read by clicks, answered
-- from what the friends carry, and written back to on a menu of its own. The first time her buns
-- join the parcel of buns on the shelf; read again, the cursor starts on the last reply and no
-- more buns come.
local check = require "check"
local yard = require "yard"
local screen = require "screen"

local BUN = 0x06000001
local FIRST_PARCEL, BUNS_SENT = 3, 2
-- Her three pages, the friends' six answers (nothing is worn, the chest is empty, and the buns
-- wait on the shelf) and the question, after Tobin's first line.
local PAGES_TO_THE_REPLY = 10
local GLIMMOTHS_REPLY = 3
local PAGE = {640, 660}

local function turn_page()
    screen.click(PAGE[1], PAGE[2])
    frames(3)
    screen.click(PAGE[1], PAGE[2])
    frames(40)
end

local function shown(layer)
    return game(("return _is_exist(%q, 3)"):format(layer))
end

local function buns_on_the_shelf()
    local count = 0
    for _, entry in ipairs(items("parcels")) do
        if entry.id == BUN then
            count = count + entry.stack
        end
    end
    return count
end

--- From the yard's question, reads the letter to its reply and takes the reply `moves` down
--- from where the cursor starts.
local function read_and_reply(moves, shot)
    yard.go_to_stage(yard.letter)
    frames(60)
    turn_page()
    check.eventually(function() return shown("letter") end, 120)
    frames(40)
    for page = 1, PAGES_TO_THE_REPLY do
        turn_page()
        if shot and page == 2 then
            screenshot(shot .. "_letter.png")
        end
    end
    frames(20)
    if shot then
        screenshot(shot .. "_reply.png")
    end
    yard.take(moves)
    if shot then
        screenshot(shot .. "_after.png")
    end
    turn_page()
    check.eventually(function() return not shown("letter") end, 120)
    frames(30)
end

yard.wait_for_camp()
local language = game("return _GetLanguage()")
yard.leave()
check.equal(buns_on_the_shelf(), FIRST_PARCEL)

read_and_reply(GLIMMOTHS_REPLY - 1, "letter_" .. language)
check.equal(game("return GetVar('Code')"), GLIMMOTHS_REPLY)
check.equal(game("return _GetVarB1st('LetterReply')"), GLIMMOTHS_REPLY)
-- The second half keeps how long her letter was, which the friends counted.
check.equal(game("return _GetVarB2nd('LetterReply')") > 100, true)
check.equal(buns_on_the_shelf(), FIRST_PARCEL + BUNS_SENT)
-- The friends have left the stage, and the yard asks again.
check.equal(shown("s_tobin"), false)

-- Again: the cursor is on the reply sent before, and the buns came only once.
read_and_reply(0)
check.equal(game("return GetVar('Code')"), GLIMMOTHS_REPLY)
check.equal(buns_on_the_shelf(), FIRST_PARCEL + BUNS_SENT)
check.equal(top(), "Script")
