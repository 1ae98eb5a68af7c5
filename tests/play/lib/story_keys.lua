-- The story read by one key or button, for play scripts: local story = require "story_keys"
local check = require "check"

local story = {}

--- Turns the story's pages with `confirm` until the lantern on the rim of the well waits to be
--- picked.
function story.read_to_the_lantern(confirm)
    check.eventually(function()
        if game("return _haslink('')") then
            return true
        end
        key(confirm)
        frames(20)
        return false
    end, 600)
    frames(30)
end

return story
