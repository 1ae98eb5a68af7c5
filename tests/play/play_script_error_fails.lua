-- options: --no-raster
-- fails: play_script_error_fails.lua:4: expected 2, got 1
local check = require "check"
check.equal(1, 2)
