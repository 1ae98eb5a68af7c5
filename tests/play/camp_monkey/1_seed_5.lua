-- args: camp
-- options: --seed 5 --no-raster
require("camp_monkey")(5)
