-- args: camp
-- The screens that a reader looks at most, in pictures, in English; then this run chooses Japanese
-- for the next ones.
local pictures = require "camp_pictures"

pictures.camp("en")
game("_setregistry('Language', 1041)")
