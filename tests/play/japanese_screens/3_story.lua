-- args: story
-- The opening in Japanese, where the ruby stands over its kanji.
local pictures = require "camp_pictures"

pictures.story("ja")
