-- args: story
-- options: --no-raster
-- The same with the save screen open over the system menu.
local check = require "check"
local window = require "window"

frames(120)
key("F6")
frames(10)
key("Enter") -- Save, the first row
frames(20)
check.equal(top(), "SystemMenu")
allow_quit()
window.close()
error("the game is still running")
