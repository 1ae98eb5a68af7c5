-- fails: quit unannounced
require("window").close()
