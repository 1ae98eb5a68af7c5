-- args: camp
-- options: --no-raster
-- At the camp fire the player turns on skipping in the battle settings and puts the map view on
-- the M key; both are stored at once.
local check = require "check"
local yard = require "yard"

yard.wait_for_camp()
check.equal(game("return _getregistry('BtlSkipEnable')"), 0)
check.equal(game("return _BTL_GetInputKeyText(6, 2, true, false)"), "Tab")

yard.press("Down", 2)
yard.press("Enter")           -- Settings: keys, battle, system, leave, back
yard.press("Down")
yard.press("Enter")           -- Battle: skipping comes first
yard.press("Enter")
screenshot("battle_settings.png")
check.equal(game("return _getregistry('BtlSkipEnable')"), 1)
yard.press("Escape")

yard.press("Up")
yard.press("Enter")           -- Keys: keyboard, pad, back
yard.press("Enter")           -- the keyboard's commands; the map is the fourteenth
yard.press("Down", 13)
yard.press("Enter")
screenshot("key_waiting.png")
key("M")
frames(20)
screenshot("key_bound.png")
check.equal(game("return _BTL_GetInputKeyText(6, 2, true, false)"), "M")

-- The capture, the keyboard's list, the keys, the settings and the camp fire's menu close one by
-- one, and the visit with the last.
yard.press("Escape", 4)
check.eventually(function() return top() == "Script" end)
check.equal(camp_nodes(), 0)
print("the settings were changed")
