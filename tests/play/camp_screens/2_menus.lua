-- args: camp
-- options: --no-raster
-- The camp fire's menus, the stall's lists, the bench's steps and the barn's youkon grid at 1024x768, each written as a
-- screenshot to be looked at.
local check = require "check"
local yard = require "yard"

yard.wait_for_camp()
screenshot("fire_1024x768.png")
yard.press("Enter")
screenshot("belongings_1024x768.png")
yard.press("Escape")
yard.press("Down", 2)
yard.press("Enter")
yard.press("Enter")
yard.press("Enter")
screenshot("keys_1024x768.png")
yard.press("Escape", 4)
check.eventually(function() return top() == "Script" end)
yard.go(yard.stall)
yard.press("Enter")
yard.press("Enter")
screenshot("stall_1024x768.png")
yard.press("Enter")
yard.press("Escape")
yard.press("Down")
yard.press("Enter")
yard.press("Down")
screenshot("selling_1024x768.png")
yard.press("Escape")
yard.leave()
yard.go(yard.barn)
screenshot("barn_1024x768.png")
yard.press("Enter")
screenshot("barn_list_1024x768.png")
yard.press("Escape")
yard.press("Down")
yard.press("Enter")           -- the glimmoth's youkon
yard.press("Enter")
yard.press("Enter")           -- distribute
screenshot("youkon_grid_1024x768.png")
print("the camp was drawn at 1024x768")
