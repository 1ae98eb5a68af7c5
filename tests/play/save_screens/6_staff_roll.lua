-- args: story
-- options: --no-raster
-- The staff roll runs to its end, with no sound device heard. The first roll of an installation
-- cannot be skipped; later ones can.
local check = require "check"

local function begin()
    return game("_playmusic(2, 1, 80); return _BeginStaffroll('staffroll', true)")
end

frames(60)
check.equal(begin(), true)
check.equal(top(), "Staffroll")
frames(60 * 8)
screenshot("staff_roll.png")
key("Escape")
frames(60 * 5)
check.equal(top(), "Staffroll")
check.eventually(function() return top() ~= "Staffroll" end, 60 * 40)
check.equal(top(), "Script")

check.equal(begin(), true)
frames(60)
hold("Escape")
frames(10)
release("Escape")
check.eventually(function() return top() ~= "Staffroll" end, 60 * 5)

-- A roll that cannot be laid out still leaves its process, which fades out at once.
check.equal(game("return _BeginStaffroll('no_such_roll', false)"), false)
check.equal(top(), "Staffroll")
check.eventually(function() return top() ~= "Staffroll" end, 60 * 5)
