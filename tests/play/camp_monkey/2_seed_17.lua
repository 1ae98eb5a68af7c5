-- args: camp
-- options: --seed 17 --no-raster
require("camp_monkey")(17)
