-- The window's commands, for play scripts: local window = require "window"

local window = {}

window.exit = 41003

--- Closes the window as a player would.
function window.close()
    command(window.exit)
    frames(3)
end

return window
