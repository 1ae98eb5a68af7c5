-- args: dungeon
-- The first floor in English: the HUD's gauges, and the operation guide.
local pictures = require "camp_pictures"

pictures.dungeon("en")
