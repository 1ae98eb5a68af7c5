-- The launcher's settings change the language to Japanese: local to_japanese = require "to_japanese"
local check = require "check"

--- Chooses Japanese in the launcher's settings, which is stored, and lets the program start anew
--- in it: the run ends there, so that the next script of the folder is played in Japanese.
return function()
    check.eventually(function() return dialog_read("1").enabled end, 600)
    dialog_choose("1270", 2)
    dialog_click("1439")
    check.equal(dialog(), "235")
    dialog_choose("1439", "日本語")
    allow_quit()
    dialog_click("1")
    error("the launcher stayed open")
end
