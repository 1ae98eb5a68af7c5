-- options: --no-raster --seed 7
-- A new process loads the nest's save by the pad, and the friends fight the Cinder Owl until she
-- falls. The ending reads on into the staff roll, the first of this installation, which is seen
-- whole, and the title follows.
local by_pad = require "by_pad"
local check = require "check"

by_pad.win_from_the_nest()
check.eventually(function() return top() == "Title" end, 60 * 90)
for _, flag in ipairs({"opening", "well", "arrival", "hollow", "ending"}) do
    check.equal(game(("return CheckFlag(%q)"):format(flag)), true)
end
