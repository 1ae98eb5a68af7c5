-- args: camp
-- options: --no-raster
-- Granny Orla's tale, the yard's last place: each of her two answers, and back to the yard's
-- question after each.
local check = require "check"
local yard = require "yard"
local screen = require "screen"

local TALE = 9 -- after the seven of the camp and the way down to the hollow
-- A click above the choices and beside them turns a page, and never takes a choice.
local ABOVE = 60
local BESIDE = 100

--- From the yard's question, sits with Granny Orla and asks her the question `ask` (0 or 1).
local function hear_the_tale(ask, picture)
    frames(30)
    screen.click(BESIDE, ABOVE)
    frames(3)
    screen.click(BESIDE, ABOVE)
    frames(30)
    for _ = 2, TALE do
        key("Down")
        frames(2)
    end
    key("Enter")
    -- Tobin's question and her first answer, then the choice.
    for _ = 1, 2 do
        frames(40)
        screen.click(BESIDE, ABOVE)
        frames(3)
        screen.click(BESIDE, ABOVE)
    end
    frames(40)
    screenshot(picture)
    for _ = 1, ask do
        key("Down")
        frames(2)
    end
    key("Enter")
    frames(10)
    check.equal(game("return GetVar('Result')"), ask)
    -- Her answer and Maren's reply, then the yard asks again.
    for _ = 1, 2 do
        frames(40)
        screen.click(BESIDE, ABOVE)
        frames(3)
        screen.click(BESIDE, ABOVE)
    end
    frames(60)
end

yard.wait_for_camp()
yard.leave()
hear_the_tale(0, "tale_choice.png")
hear_the_tale(1, "tale_again.png")
check.equal(top(), "Script")
