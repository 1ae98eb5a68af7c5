-- options: --no-raster
allow_quit()
require("window").close()
error("the game is still running")
