-- options: --launcher --no-raster
-- The friends go on in Japanese: the launcher's settings change the language, which is stored,
-- and the program starts anew in it, so that this run ends and the camp's rounds after it are
-- played in Japanese.
local check = require "check"

local START, TABS, LANGUAGE, LANGUAGES, LIST = "1", "1270", "1439", "235", "1439"

check.eventually(function() return dialog_read(START).enabled end, 600)
dialog_choose(TABS, 2)
dialog_click(LANGUAGE)
check.equal(dialog(), LANGUAGES)
dialog_choose(LIST, "日本語")
allow_quit()
dialog_click("1") -- Next
error("the launcher stayed open")
