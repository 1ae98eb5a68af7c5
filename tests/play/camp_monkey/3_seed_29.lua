-- args: camp
-- options: --seed 29 --no-raster
require("camp_monkey")(29)
