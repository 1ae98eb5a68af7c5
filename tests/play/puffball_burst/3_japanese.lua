-- args: dungeon
-- options: --seed 3 --no-raster
-- A puffball struck beside Maren bursts, stings her and sets off the one beyond it: both are
-- gone, in Japanese.
local puffball_burst = require "puffball_burst"

puffball_burst.play({struck = "ホコリダケは", burst = "ホコリダケのほうしはじけ！",
                     stung = "マレンは"}, "puffball_burst_ja.png")
