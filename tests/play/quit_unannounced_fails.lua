-- options: --no-raster
-- fails: quit unannounced
require("window").close()
