-- args: story
-- options: --no-raster
-- A game begun at the story's entrance, past the title, sees the opening.
local check = require "check"

check.eventually(function() return top() == "Script" end)
frames(150)
