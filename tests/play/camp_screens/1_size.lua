-- args: camp
-- options: --no-raster
-- The camp's menus on a screen that is not 16:9: this run chooses 1024x768 for the next.
local yard = require "yard"

yard.wait_for_camp()
game("_setregistry('ScreenWidth', 1024) _setregistry('ScreenHeight', 768)")
