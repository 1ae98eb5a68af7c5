-- args: dungeon
-- The first floor in Japanese: the HUD's gauges, and the operation guide.
local pictures = require "camp_pictures"

pictures.dungeon("ja")
