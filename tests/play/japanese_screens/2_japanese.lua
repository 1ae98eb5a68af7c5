-- args: camp
-- The same screens in Japanese.
local check = require "check"
local pictures = require "camp_pictures"

check.eventually(function() return top() == "Camp" end)
check.equal(game("return DAT_ToName(10)"), "マレン")
pictures.camp("ja")
