-- args: camp
-- options: --no-raster
-- The glimmoth in the friends' barn: trained by a level for coins, then given youkon from the
-- party's pool; the coins, the pool, the valet's levels and youkon follow, and each step is written
-- as a screenshot to be looked at.
local check = require "check"
local yard = require "yard"

local MOTH = 160
local STRENGTH = 1

local function valet(expression)
    return game("return " .. expression:gsub("MOTH", MOTH))
end

yard.wait_for_camp()
key("Space")
check.eventually(function() return top() == "Script" end)
check.equal(valet("BTL_GetValetCount()"), 1)
local coins, pool = yard.money(), valet("BTL_GetYoukon()")
local level = valet("BTL_GetValetLevel(MOTH)")

-- Train: the glimmoth's row, then one level, where the cursor starts.
yard.go(yard.barn)
yard.press("Enter")
screenshot("train_list.png")
yard.press("Enter")
screenshot("train_levels.png")
yard.press("Enter")
frames(40)
screenshot("train_report.png")
local paid = coins - yard.money()
check.equal(paid > 0, true)
-- Training raises the level that the glimmoth sets out with; its own follows at the next rest.
check.equal(valet("BTL_GetValetLevel(MOTH)"), level)
game("_BTL_ResetStatus(false)")
check.equal(valet("BTL_GetValetLevel(MOTH)"), level + 1)
yard.press("Enter")           -- the report closes
screenshot("train_after.png")
coins = yard.money()

-- Youkon: the glimmoth, Distribute, one step of five into strength, then give.
yard.press("Escape")
yard.press("Down")
yard.press("Enter")
yard.press("Enter")
screenshot("youkon_commands.png")
yard.press("Enter")
screenshot("youkon_grid.png")
yard.press("Enter")           -- the cursor starts on the first part's "+"
screenshot("youkon_pending.png")
check.equal(valet("_BTL_GetValetYoukon(MOTH, 1)"), 0) -- nothing moves before the question
yard.press("Down", 3)
yard.press("Enter")           -- give
screenshot("youkon_question.png")
yard.press("Enter")           -- yes
frames(40)
screenshot("youkon_report.png")
check.equal(valet("_BTL_GetValetYoukon(MOTH, " .. STRENGTH .. ")"), 5)
check.equal(valet("BTL_GetYoukon()"), pool - 5)
check.equal(yard.money() < coins, true)
yard.press("Enter")           -- the report closes, and with it the grid
screenshot("youkon_after.png")
yard.press("Escape", 2)
yard.leave()
check.equal(camp_nodes(), 0)
