-- Points of the game's 1280 x 720 design on the window, for play scripts: local screen = require "screen"
--
-- `click` and `point` take the window's own pixels, `screen.click` and `screen.point` the design's.
-- The game draws its 1280 x 720 design scaled to the window that the settings give, in the middle
-- of it when the shapes differ; a point of the design is found there the same way.
local screen = {}

local DESIGN_WIDTH, DESIGN_HEIGHT = 1280, 720

--- The window's size as the settings give it; the design's when they give none.
function screen.size()
    local width = game("return _getregistry('ScreenWidth')")
    local height = game("return _getregistry('ScreenHeight')")
    if not (width and width > 0 and height and height > 0) then
        return DESIGN_WIDTH, DESIGN_HEIGHT
    end
    return width, height
end

--- The window's pixel at the design's point (x, y).
function screen.at(x, y)
    local width, height = screen.size()
    local scale = math.min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
    local left = math.floor((width - DESIGN_WIDTH * scale) / 2)
    local top = math.floor((height - DESIGN_HEIGHT * scale) / 2)
    return math.floor(left + x * scale + 0.5), math.floor(top + y * scale + 0.5)
end

--- A click at the design's point (x, y).
function screen.click(x, y, button)
    local at_x, at_y = screen.at(x, y)
    click(at_x, at_y, button)
end

--- The pointer moved to the design's point (x, y).
function screen.point(x, y)
    point(screen.at(x, y))
end

--- The pointer moved to the design's point `at` = {x, y}, then a click there once it has rested,
--- and the frames that the screen takes to answer it.
function screen.point_and_click(at)
    screen.point(at[1], at[2])
    frames(5)
    screen.click(at[1], at[2])
    frames(20)
end

--- The share of the pixels of `shot` that differ from the window's within the design's rectangle
--- {x, y, width, height}.
function screen.differs(shot, rect)
    local left, top = screen.at(rect[1], rect[2])
    local right, bottom = screen.at(rect[1] + rect[3], rect[2] + rect[4])
    return differs_from(shot, left, top, right - left, bottom - top)
end

return screen
