local check = require "check"

--- Plays a second with the pointer where the game's dice put it, and returns the screenshot. The
--- title puts the pointer on its first button when it is built, so the dice wait for the title.
return function(name)
    check.eventually(function() return top() == "Title" end)
    frames(30)
    point(game("return _random(0, 1200), _random(0, 700)"))
    frames(60)
    screenshot(name .. ".png")
    return check.read(name .. ".png")
end
