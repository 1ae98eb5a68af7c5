-- options: --launcher --no-raster
-- The launcher's settings change the language, which is stored, and the program starts anew in
-- it, so that this run ends and the next is in Japanese.
local to_japanese = require "to_japanese"

to_japanese()
