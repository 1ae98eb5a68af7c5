-- options: --seed 8
local check = require "check"
assert(require("seeded_run")("other") ~= check.read("first.png"), "the seed changes nothing")
