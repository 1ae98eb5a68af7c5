-- The card that a floor opens on, for play scripts: local card = require "floor_card"
local check = require "check"

local card = {}

--- Waits for the card whose text holds `title`, shows it in the screenshot `shot` after `typed`
--- frames, when its letters are all out, and checks that it holds each of `lines` whole, each on
--- a line of its own that starts with its first letter; a space at a line's end shows nothing.
function card.reads(title, lines, shot, typed)
    local text
    check.eventually(function()
        local shown, visible = story_window()
        text = visible and shown:find(title, 1, true) and shown or nil
        return text ~= nil
    end, 900)
    frames(typed)
    screenshot(shot)
    local plain = ("\n" .. text:gsub("%[%x*%]", "") .. "\n"):gsub(" +\n", "\n")
    for _, line in ipairs(lines) do
        if not plain:find("\n" .. line .. "\n", 1, true) then
            error(("the card does not read \"%s\": %s"):format(line, text), 2)
        end
    end
end

return card
