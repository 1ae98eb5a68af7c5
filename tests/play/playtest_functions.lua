-- args: first "second one"
-- options: --no-raster
local check = require "check"

frames(1)
check.equal(game("return _argv(2)"), "second one")
check.equal(effects(), 0) -- the title plays none
check.equal(select("#", gauges()), 0) -- and has no battle to show gauges of

local number, nothing, list = game("return 1.5, nil, {true, {name = 'Maren'}, print}")
check.equal(number, 1.5)
check.equal(nothing, nil)
check.equal(list[2].name, "Maren")
check.equal(list[3], "function")
game("local loop = {}; loop.self = loop; return loop")

-- An error there is raised here, and does not count against the game.
for _, source in ipairs {"error('oops')", "x = = 1"} do
    local ok, message = pcall(game, source)
    assert(not ok and message:find("game:1:"), message)
end

for _, name in ipairs {"Ctrl", "RightShift", "A", "1", "Num5", "PageUp", "Pad10"} do
    hold(name)
    release(name)
end
assert(not pcall(key, "NoSuchKey"))
