-- options: --seed 7
require("seeded_run")("first")
