-- args: story
-- options: --no-raster
-- Granny Orla wears her face beside her lines in the message window, as Maren and Tobin do: in
-- the opening, first Maren speaks and then Granny Orla answers. The story is read by clicks.
local check = require "check"
local yard = require "yard"

--- Turns pages until the window shows `text`; answers whether it came.
local function read_to(text)
    for _ = 1, 20 do
        local shown, visible = story_window()
        if visible and shown:find(text, 1, true) then
            return true
        end
        yard.turn_page()
    end
    return false
end

check.eventually(function() return top() == "Script" end, 60)
check.equal(read_to("Every post on the hill is dark"), true)
check.equal(yard.shown("_face0"), true)
check.equal(read_to("Then somebody has taken it"), true)
check.equal(yard.shown("_face0"), true)
print("Granny Orla speaks with her face beside her line")
