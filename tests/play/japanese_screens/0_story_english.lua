-- args: story
-- The opening in English, beside its Japanese picture.
local pictures = require "camp_pictures"

pictures.story("en")
