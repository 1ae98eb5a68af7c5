-- The window's commands, for play scripts: local window = require "window"

local window = {}

window.exit = 41003
window.return_to_title = 41002
window.system_menu = 41020
window.first_save_slot = 40400 -- slot n is this plus n
window.quick_save = 41001

--- Closes the window as a player would: the game asks first, and the player says yes.
function window.close()
    command(window.exit)
    frames(3)
    key("Y")
    frames(3)
end

return window
