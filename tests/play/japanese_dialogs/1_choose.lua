-- options: --launcher --no-raster
-- The language chosen in the launcher: it is stored, and the program starts anew in it, so that
-- this run ends and the next is in Japanese.
local check = require "check"

check.eventually(function() return dialog_read("1").enabled end)
dialog_choose("1270", "Settings")
dialog_click("Change Language")
check.equal(dialog(), "235")
dialog_choose("1439", "日本語")
allow_quit()
dialog_click("1") -- OK
error("the launcher stayed open")
