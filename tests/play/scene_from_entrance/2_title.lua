-- options: --no-raster
-- The next start's title lists the opening among the scenes seen.
local check = require "check"

check.eventually(function() return top() == "Title" end)
frames(30)
check.equal(game("return CheckFlag('opening')"), true)
check.equal(game("return CheckFlag('ending')"), false)
