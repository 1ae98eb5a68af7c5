-- args: camp
-- options: --no-raster
-- The game again, on the same user folder: the setting and the key are as the player left them.
local check = require "check"
local yard = require "yard"

yard.wait_for_camp()
check.equal(game("return _getregistry('BtlSkipEnable')"), 1)
check.equal(game("return _BTL_GetInputKeyText(6, 2, true, false)"), "M")
yard.press("Down", 2)
yard.press("Enter")
yard.press("Enter")
yard.press("Enter")           -- the keyboard's commands show the map on M
screenshot("keys_after_restart.png")
print("the setting and the key survived the restart")
