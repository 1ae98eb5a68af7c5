-- The opening of the story: the night the lanterns of Wendrel went out. Its scenes become labels
-- of the script that includes it ("story_" and the scene's name), so that save points and loads
-- find them there.

story = {}

local STORY_MUSIC = 2
local LEFT, RIGHT = 2, 3

--- Maren or Tobin speaks, face and all.
local function line(who, text, voice)
    _face(who == "Maren" and "maren" or who == "Tobin" and "tobin" or "")
    say(who, text, voice)
end

function story.opening()
    _save("The lanterns go out", "story_opening", false)
    _layer("story_village", "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(STORY_MUSIC, 1, 80)
    _effect(4, 0, 0, 0, 0, 0, 0, "BG", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "BG", 1.5, 2)
    wait("BG")
    say(nil, "For a hundred years the lanterns of Wendrel were lit from one old flame. Tonight, one by one, they went out.")
    _stand("maren", LEFT, 0.4, 0)
    wait(0.4)
    line("Maren", "Every post on the hill is dark... Granny Orla! The {Heart Flame/hearth of the village} has gone out!")
    say("Granny Orla", "Hm-hm-hmm... Then somebody has taken it, dear. Flames don't just wander off.", "Or00040")
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    line("Tobin", "I brought the evening bread! ...Why is it so dark? I walked into three fences.")
    line("Maren", "The flame is gone, Tobin. Orla says there are warm tracks going down to the [f6c453]old well[].")
    line("Tobin", "Down the well? At night? Well. I suppose the bread can come too.")
    jump("story_well")
end

function story.well()
    _wait("", 0.3, true)
    next_frame()
    _stand("", 1, 0.3, 0)
    _face("")
    _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.2)
    wait(1.3)
    _sprite("firefly", "fly1", 0.36, 0.42, "glow", true)
    _sprite("firefly", "fly2", 0.62, 0.36, "glow", true)
    _sprite("firefly", "fly3", 0.72, 0.55, "glow", true)
    _sprite("well_lantern", "lantern", 0.5, 0.43, "idle", true)
    _stand("maren", LEFT, 0.4, 0)
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    line("Tobin", "Fireflies! They're all circling the well, like they're waiting for something.")
    line("Maren", "Look, someone left a lantern on the rim. It's still [e88a9a]warm[].")
    say(nil, "Maren reaches for the lantern.")
    _setlink("lantern", 1, "idle", "hover", "pressed", "chosen", "")
    -- The hint stays in the window until the lantern is taken.
    _face("")
    _name("*")
    _text("(Pick the lantern on the rim of the well.)")
    pick_link()
    _effect(4, 0, 0, 0, 0, 0, 0, "lantern", 0.6, 2)
    line("Maren", "It glows in my hands! It knows the way down, I think.")
    line("Tobin", "Before we go... what do we bring? We can't carry everything.")
    local pick = choose("Maren's lantern staff", "Tobin's wooden sword")
    SetVar("StoryGear", pick)
    _save("At the old well", "story_descent", false)
    jump("story_descent")
end

function story.descent()
    if GetVar("StoryGear") == 0 then
        line("Maren", "The staff. If the dark is deep, we'll want all the light we can get.")
        line("Tobin", "Light it is. I'll hold the bread. Bread is also important.")
    else
        line("Maren", "Your sword. Just in case something down there is grumpy.")
        line("Tobin", "It's only a wooden one... but I'll wave it very bravely.")
    end
    _effect(4, 0, 0, 0, 0, 0, 0, "fly1", 1.0, 1)
    _effect(4, 0, 0, 0, 0, 0, 0, "fly2", 1.0, 1)
    _effect(4, 0, 0, 0, 0, 0, 0, "fly3", 1.0, 1)
    say(nil, "The fireflies drift down into the dark, and the two friends follow, into the {Mossy Hollow/the hollow under Wendrel}.")
    _stopmusic()
    _wait("", 0.2, true)
    next_frame()
    _layer("", "BG", 255, 29, 27, 46, 0, -1, -1)
    _clear("*BG")
    say(nil, "[f6c453]To be continued.[]")
    while true do
        next_frame()
    end
end
