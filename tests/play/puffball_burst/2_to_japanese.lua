-- options: --launcher --no-raster
-- The launcher's settings change the language, which is stored, and the program starts anew in
-- it, so that this run ends and the next is in Japanese.
local check = require "check"

check.eventually(function() return dialog_read("1").enabled end, 600)
dialog_choose("1270", 2)
dialog_click("1439")
check.equal(dialog(), "235")
dialog_choose("1439", "日本語")
allow_quit()
dialog_click("1")
error("the launcher stayed open")
