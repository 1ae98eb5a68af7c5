-- options: --seed 7
local check = require "check"
assert(require("seeded_run")("again") == check.read("first.png"), "the screenshots differ")
