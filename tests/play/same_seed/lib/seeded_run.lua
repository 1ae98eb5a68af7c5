local check = require "check"

--- Plays a second with the pointer where the game's dice put it, and returns the screenshot.
return function(name)
    point(game("return _random(0, 1200), _random(0, 700)"))
    frames(60)
    screenshot(name .. ".png")
    return check.read(name .. ".png")
end
