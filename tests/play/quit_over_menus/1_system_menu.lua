-- args: story
-- options: --no-raster
-- Closing the window while the system menu is open ends the game cleanly.
local check = require "check"
local window = require "window"

frames(120)
key("F6")
frames(10)
check.equal(top(), "SystemMenu")
allow_quit()
window.close()
error("the game is still running")
