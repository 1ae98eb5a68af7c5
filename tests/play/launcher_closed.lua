-- options: --launcher --no-raster
-- Closing the launcher ends the program before the game starts, as the player's close does.
local check = require "check"

check.equal(dialog(), "144")
check.equal(top(), "")
assert(not pcall(game, "return 1"), "the game has no scripts before it starts")
allow_quit()
dialog_close(false)
error("the game started after all")
