-- args: effects
-- options: --no-raster
-- The effect test scene: the character walks up to the pond, slides along its wall, effects play
-- around it, and Escape leaves for the title.
local check = require "check"

frames(30)
check.equal(top(), "EffTest")
screenshot("start.png")

-- Up walks away from the camera, into the pond's wall, where the character stops.
hold("Up")
frames(60)
release("Up")
frames(2)
screenshot("wall.png")

-- Pushing into the wall and to the right slides along it.
hold("Up")
hold("Right")
frames(45)
release("Right")
release("Up")
frames(2)
screenshot("slid.png")

-- Effects start at the origin, behind the character now.
for _, number in ipairs({36, 5, 128}) do
    effect(number)
end
frames(2)
check.equal(effects() > 0, true)
frames(10)
screenshot("effects.png")

-- Escape leaves: the script takes over again and the effects are gone with the scene.
key("Escape")
frames(30)
check.equal(top() ~= "EffTest", true)
screenshot("left.png")
