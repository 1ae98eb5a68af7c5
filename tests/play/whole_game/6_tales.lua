-- options: --no-raster
-- From the title, loads the camp's save and goes to Tobin's easel beside Granny Orla's stage:
-- the picture is painted, named and kept by reading on with clicks, and the yard asks again.
local check = require "check"
local journey = require "journey"
local yard = require "yard"

local YARD_MUSIC = 3
local PAGE = {640, 660}

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)
journey.leave_fire_for(yard.stage)
yard.take_from_stage(yard.easel)
check.eventually(function() return game("return _is_exist('easel', 3)") end, 120)
-- Reads on, taking the name that the menu offers first, until the yard is back.
for _ = 1, 40 do
    if game("return _is_exist('BG', 3) and not _is_exist('easel', 3) and not _is_exist('picture', 3)" ..
            " and not _is_exist('kept', 3) and not _is_exist('kept_fading', 3)") then
        break
    end
    click(PAGE[1], PAGE[2])
    frames(3)
    click(PAGE[1], PAGE[2])
    frames(40)
    if game("return GetVar('Code')") ~= 1 then
        key("Enter")
        frames(20)
    end
end
check.equal(game("return GetVar('Code')"), 1)
check.equal(game("return GetVar('MusicNo')"), YARD_MUSIC)
check.equal(game("return _is_exist('picture', 3)"), false)
