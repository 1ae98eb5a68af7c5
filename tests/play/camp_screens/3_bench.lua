-- args: camp
-- options: --no-raster
-- The bench's list at 1024x768, with the status panel underlining the value that polishing raises.
local check = require "check"
local yard = require "yard"

yard.wait_for_camp()
yard.press("Escape")
check.eventually(function() return top() == "Script" end)
yard.go(yard.bench)
yard.press("Enter")
screenshot("bench_1024x768.png")
print("the bench was drawn at 1024x768")
