-- options: --seed 7
-- A new process loads the save of slot 1, and keeps what it shows and holds for 10_loads_again.
require("load_check").first(1)
