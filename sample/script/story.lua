-- The story: the night the lanterns of Wendrel went out, and the night they were lit again. Its scenes become labels
-- of the script that includes it ("story_" and the scene's name), so that save points and loads
-- find them there.

story = {}

local STORY_MUSIC = 2
local LEFT, RIGHT = 2, 3

--- The story tells, with no face in the window.
local function narrate(text)
    _face("")
    say(nil, text)
end

--- Maren or Tobin speaks, face and all.
local function line(who, text, voice)
    _face(who == "Maren" and "maren" or who == "Tobin" and "tobin" or "")
    say(who, text, voice)
end

function story.opening()
    _save("The lanterns go out", "story_opening", false)
    remember_scene("opening")
    _layer("story_village", "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(STORY_MUSIC, 1, 80)
    _effect(4, 0, 0, 0, 0, 0, 0, "BG", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "BG", 1.5, 2)
    wait("BG")
    narrate("For a hundred years the lanterns of Wendrel were lit from one old flame. Tonight, one by one, they went out.")
    _stand("maren", LEFT, 0.4, 0)
    wait(0.4)
    line("Maren", "Every post on the hill is dark... Granny Orla! The {Heart Flame/hearth of the village} has gone out!")
    _face("")
    say("Granny Orla", "Hm-hm-hmm... Then somebody has taken it, dear. Flames don't just wander off.", "Or00040")
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    line("Tobin", "I brought the evening bread! ...Why is it so dark? I walked into three fences.")
    line("Maren", "The flame is gone, Tobin. Orla says there are warm tracks going down to the [f6c453]old well[].")
    line("Tobin", "Down the well? At night? Well. I suppose the bread can come too.")
    jump("story_well")
end

--- The glimmoths, the lantern and the two friends at the well.
local function well_company(lantern)
    _sprite("glimmoth", "moth1", 0.38, 0.40, "FLUTTER", true)
    _sprite("glimmoth", "moth2", 0.60, 0.33, "FLUTTER", true)
    _sprite("glimmoth", "moth3", 0.53, 0.50, "FLUTTER", true)
    _sprite("lantern", "lantern", 0.5, 0.665, lantern, true)
    _stand("maren", LEFT, 0.4, 0)
    _stand("tobin", RIGHT, 0.4, 0)
end

function story.well()
    remember_scene("well")
    _wait("", 0.3, true)
    next_frame()
    _stand("", 1, 0.3, 0)
    _face("")
    _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.2)
    wait(1.3)
    well_company("OUT")
    wait(0.4)
    line("Tobin", "Glimmoths! They're all circling the well, like they're waiting for something.")
    line("Maren", "Look, someone left a lantern on the rim. It's cold, but the glass is still [e88a9a]warm[].")
    narrate("Maren reaches for the lantern.")
    _setlink("lantern", 1, "OUT", "FLICKER", "LIGHT", "FLICKER", "")
    -- The hint stays in the window until the lantern is taken.
    _face("")
    _name("*")
    _text("(Pick the lantern on the rim of the well.)")
    pick_link()
    line("Maren", "It lights in my hands! The moths know it. I think it knows the way down.")
    line("Tobin", "Before we go... what do we bring? We can't carry everything.")
    local pick = choose("Maren's lantern staff", "Tobin's wooden sword")
    SetVar("StoryGear", pick)
    _save("At the old well", "story_descent", true)
    jump("story_descent")
end

function story.descent()
    -- The save point of the descent stands at the well: a load begins here, with nothing shown.
    if not _is_exist("lantern", 4) then
        _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
        _playmusic(STORY_MUSIC, 1, 80)
        well_company("FLICKER")
    end
    if GetVar("StoryGear") == 0 then
        line("Maren", "The staff. If the dark is deep, we'll want all the light we can get.")
        line("Tobin", "Light it is. I'll hold the bread. Bread is also important.")
    else
        line("Maren", "Your sword. Just in case something down there is grumpy.")
        line("Tobin", "It's only a wooden one... but I'll wave it very bravely.")
    end
    _face("")
    say("Granny Orla", "Not so fast, you two. Nobody goes down a well on an empty stomach. Come and sit by my fire first.", "Or00040")
    jump("story_arrival")
end

--- Granny Orla's yard, the night the friends set out: she gives them a purse and a place to rest.
function story.arrival()
    remember_scene("arrival")
    _wait("", 0.2, true)
    next_frame()
    _stand("", 1, 0.3, 0)
    _clear("*BG")
    _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
    _stand("maren", LEFT, 0.4, 0)
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    narrate("Granny Orla's yard sits right beside the well: a camp fire, a stall of odds and ends, a chest, a shelf for parcels and a little barn.")
    _face("")
    say("Granny Orla", "Here's a purse for the road. Buy what you need, leave what you don't in the chest, and come back up whenever your feet hurt.", "Or00040")
    line("Tobin", "And if something down there is bigger than us?")
    _face("")
    say("Granny Orla", "Then you come home, I make soup, and you go down again. That's how everything gets done, dear.", "Or00040")
    if watching() then
        jump("restart")
    end
    new_party()
    jump("camp_yard")
end

--- By the camp fire, Granny Orla tells where the old flame came from, or why it went down the well.
--- The yard plays it in its own turn and asks again when it is over.
function story.tale()
    remember_scene("tale")
    _clear("*BG")
    _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
    _stand("maren", LEFT, 0.4, 0)
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    line("Tobin", "Granny Orla, how old is the Heart Flame, really?")
    _face("")
    say("Granny Orla", "Older than my granny's granny, dear. Pull up a log and I'll tell you what she told me.", "Or00040")
    local ask = choose("Where did the flame come from?", "Why would it go down the well?")
    _face("")
    if ask == 1 then
        say("Granny Orla", "Things that are warm go where it's cold and lonely. That's what warm things are for.", "Or00040")
        line("Maren", "Then whoever took it must have been very cold.")
    else
        say("Granny Orla", "A falling star, they say, that landed in a lantern and liked it there. Stars are like that: once they find a home, they stay.", "Or00040")
        line("Maren", "Then we'll bring it home again, and it can stay for good.")
    end
    if watching() then
        jump("restart")
    end
    _stand("", 1, 0.3, 0)
    wait(0.3)
end

--- The owl beaten: the flame goes home, the lanterns are lit, and her eggs find a warmer place.
function story.ending()
    remember_scene("ending")
    if not watching() then
        SetVar("VaultCleared", 1)
    end
    SetVar("DungeonFloor", 0)
    _BTL_Release()
    _stopmusic()
    _clear(nil)
    _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(STORY_MUSIC, 1, 80)
    _effect(4, 0, 0, 0, 0, 0, 0, "BG", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "BG", 1.5, 2)
    wait("BG")
    narrate("The Cinder Owl ruffles her feathers, blinks at the two friends, and lets go of the {Heart Flame/hearth of the village} with a very small, very sorry hoot.")
    _stand("maren", LEFT, 0.4, 0)
    wait(0.4)
    line("Maren", "She wasn't stealing it. She was keeping her eggs warm! Three of them, all speckled.")
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    line("Tobin", "Our bakery oven is warm all night, and it smells of bread. If I were an egg, I would hatch there.")
    narrate("So the flame goes up the well in Maren's lantern, and the owl's eggs go up in Tobin's apron, very slowly.")
    _stand("", 1, 0.3, 0)
    _layer("story_village_lit", "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.2)
    wait(1.3)
    narrate("One by one, from the top of the hill to the bottom, the lanterns of Wendrel are lit again.")
    _face("")
    say("Granny Orla", "There. Now the whole village can see where it's going. Mind the fences, Tobin.", "Or00040")
    narrate("And in the bakery oven, three speckled eggs sit warm beside the morning loaves. The baker has not been told yet.")
    _stopmusic()
    _wait("", 0.2, true)
    next_frame()
    _layer("", "BG", 255, 29, 27, 46, 0, -1, -1)
    _clear("*BG")
    narrate("[f6c453]The End.[]")
    staff_roll()
    jump("restart")
end
