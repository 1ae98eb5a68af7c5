-- options: --no-raster
-- After the staff roll, a new process loads the camp's save and goes to Granny Orla's puppet
-- show on her stage, the yard's eleventh place. Afterwards the reed charm of her earlier tale
-- comes over through the import screen. Back at the title, the Scenes button lists the show, and it is watched again.
local check = require "check"
local journey = require "journey"
local screen = require "screen"
local yard = require "yard"

local REED_CHARM = 0x04000300
-- The show's line in the title's list of scenes, the seventh.
local SCENES_SHOW = {600, 595}
local SCENES_BUTTON = 560
local RETURN_TO_TITLE = 41002

-- Long enough to skip through the show; skipping stops at the choice after it.
local SKIP_FRAMES = 60 * 25

--- Clicks the playbill, which stands in the middle of the screen, then reads on, skipping,
--- to the choice of the keepsake.
local function watch_the_show()
    frames(100)
    screen.click(640, 360)
    -- The audience murmurs while the curtain goes up.
    frames(60 * 6)
    hold("Ctrl")
    frames(SKIP_FRAMES)
    release("Ctrl")
    frames(30)
end

journey.load_from_title(journey.camp_slot)
check.eventually(function() return top() == "Camp" end)
journey.leave_fire_for(yard.stage)
yard.take_from_stage(yard.show)
-- Skipping stops at the choice after the show: look for the tale of Fenwhisle.
watch_the_show()
check.equal(game("return CheckFlag('keepsake')"), true)
key("Enter")
check.eventually(function() return top() == "SystemMenu" end)
frames(30)
journey.choose_slot(0)
check.eventually(function() return top() == "Script" end)
frames(30)
check.equal(game(("return DAT_HasItem(%d)"):format(REED_CHARM)), true)

command(RETURN_TO_TITLE)
frames(10)
key("Y")
check.eventually(function() return top() == "Title" end, 120)
frames(120)

-- The scenes button, and the show on its list.
point(640, SCENES_BUTTON)
frames(5)
click(640, SCENES_BUTTON)
frames(20)
point(SCENES_SHOW[1], SCENES_SHOW[2])
frames(5)
click(SCENES_SHOW[1], SCENES_SHOW[2])
check.eventually(function() return top() == "Script" end, 60)
check.equal(journey.var("Watching"), 1)
watch_the_show()
-- Watched again, the charm is not offered twice, and the scene ends at the title.
journey.read_until(function() return top() == "Title" end)
for _, flag in ipairs({"show", "keepsake"}) do
    check.equal(game(("return CheckFlag(%q)"):format(flag)), true)
end
