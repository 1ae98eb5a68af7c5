-- args: dungeon
-- The first floor in Japanese: its card, the HUD, and the operation guide.
local pictures = require "camp_pictures"

pictures.dungeon("ja")
