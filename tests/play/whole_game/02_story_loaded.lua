-- options: --no-raster
-- A new process loads the story's save, reads on from the well to Granny Orla's yard, and saves
-- by the camp fire.
local check = require "check"
local journey = require "journey"

journey.load_from_title(journey.story_slot)
check.equal(top(), "Script")
check.equal(journey.var("StoryGear"), 1)
journey.read_until(function() return top() == "Camp" end)
check.equal(game("return DAT_GetSigned(3)"), 600)
-- The chest has room from the start.
check.equal(game("return DAT_GetStorageLimit()") > 0, true)
journey.save_now(journey.camp_slot)
check.equal(top(), "Camp")
