-- Tobin's picture of the yard: on an evening after the show he paints Granny Orla's yard at
-- lantern-time as a present for her, the friends give it a name, and the evening is kept just as
-- it looked. Its scene is the story's (story_picture), and Granny Orla's stage in the yard offers
-- it beside her puppet show.

local YARD_MUSIC = 3
local FULL_VOLUME, HUSHED_VOLUME = 80, 30
local LEFT, RIGHT, FAR_LEFT, FAR_RIGHT = 2, 3, 4, 5
local CRICKETS, CRICKET_SOUND = "crickets", "se130"
local HUM = "Or00040"
-- The system flag that puts the message window at the top of the screen.
local MESSAGE_AT_TOP = 17

-- The easel stands in the middle of the yard, as fractions of the screen; its canvas is the
-- picture's 360 by 220 pixels from (20, 20), where the strokes go on one after another.
local EASEL_AT = {0.344, 0.2}
local CANVAS = {20, 20}
local SKY, WELL, LANTERNS = 0, 1, 2
local STROKES = {"picture_sky", "picture_well", "picture_lanterns"}
-- Once it is finished, the picture is in front of the friends who crowd round it, whose standing
-- pictures draw from 10.
local BEHIND_THE_FRIENDS, IN_FRONT = 5, 30
-- The kept evening: the whole yard, smaller, on the wooden wall by Granny Orla's fire, below the
-- window at the top of the screen.
local KEPT_SCALE, KEPT_AT = 0.55, {0.225, 0.38}
local WOOD, BLACK = {0x7a, 0x52, 0x36}, {0, 0, 0}
local CREAM, AMBER = {0xfb, 0xf1, 0xd9}, {0xf6, 0xc4, 0x53}

-- The names that the friends think of, by their value; the picture's name is kept in the
-- variable "PictureName", and the cursor starts on it when the picture is painted again.
local TITLES = {
    {"Granny Orla's Yard at Lantern-time", "ランタンどきのオーラばあさんの庭"},
    {"Three Friends and a Well", "三人の仲間と井戸"},
    {"The Brave Cabbage", "勇ましいキャベツ"},
}
-- The first time, the cursor starts on the name that Granny Orla would give it.
local GRANNYS_OWN = 1

--- Tobin's brush at work: a moment, then the next stroke is on the canvas.
local function paint(stroke)
    wait(0.5)
    _apply_animepage(stroke, "easel")
    wait(0.3)
end

--- Builds the evening's yard behind the picture of the yard as it stood, which then fades away.
local function the_evening_comes()
    _capture("yard_before", "", 50, 1, 1.2)
    _clear("*yard_before")
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _layer("picture_easel", "easel", 255, 255, 255, 255, BEHIND_THE_FRIENDS, -1, -1)
    _effect(1, EASEL_AT[1], EASEL_AT[2], 0, 0, 0, 0, "easel", 0, 1000)
    -- It is a present: until it is given, a save's little picture shows the yard without it.
    _block_thumbnail("easel", true)
    for _, stroke in ipairs(STROKES) do
        _preload_animepage(stroke, "easel", CANVAS[1], CANVAS[2])
    end
    _playsound(CRICKET_SOUND, CRICKETS, 60, 1)
    _stand("maren", FAR_LEFT, 0.4, 0)
    _stand("tobin", FAR_RIGHT, 0.4, 0)
    -- Tobin paints with his tongue out: a note on his picture for whoever draws it next.
    _stand_free("s_tobin", "tongue_out", 1)
    wait("yard_before")
end

--- Granny Orla comes over from the fire humming, and the crickets and the music hush for her.
local function granny_comes()
    _volume(HUSHED_VOLUME, 1.5)
    _fadesound(CRICKETS, 20, 1.5)
    _playvoice(HUM, false)
    -- With voices turned down, her hum is written out instead.
    if _getvoicevolume(HUM) == 0 then
        narrate("Someone is coming across the yard from the fire, humming. Hm-hm-hmm, hm...",
                "たき火のほうから、だれかが鼻歌まじりに庭をやってくる。ふんふんふーん、ふん……")
    else
        wait(_getvoicetime("*"))
        narrate("Someone is coming across the yard from the fire, humming.",
                "たき火のほうから、だれかが鼻歌まじりに庭をやってくる。")
    end
    -- Tobin's shout stops her hum short.
    _fadevoice(0, 0.5)
end

--- The friends' names for the picture, offered one by one, the cursor on the name it had
--- before; answers the chosen one's value, and keeps it.
local function name_the_picture()
    local before = TITLES[GetVar("PictureName")] and GetVar("PictureName") or GRANNYS_OWN
    _newmenu(0)
    for i, title in ipairs(TITLES) do
        _param((i == before and "!" or "") .. words(unpack(title)), i, "")
    end
    _select(0, false, -1, unpack({}, 1, 16))
    next_frame()
    -- "Result" is the place in the menu, "Code" the value that the choice was given.
    local chosen = TITLES[GetVar("Code")] and GetVar("Code") or before
    SetVar("PictureName", chosen)
    return chosen
end

--- The friends crowd round the finished picture, and its name is written under it in big
--- letters.
local function crowd_round(title)
    _rename("easel", "picture")
    -- Given, the picture may be seen in a save's little picture, taken again now.
    _block_thumbnail("picture", false)
    _request_snapshot_for_save(false)
    _priority("picture", IN_FRONT)
    _stand("maren", LEFT, 0.5, 0)
    _stand("tobin", RIGHT, 0.5, 0)
    wait(0.5)
    _frame("frame_picture", "", false)
    _font(1.4, 700, true, false, false, "", unpack(AMBER))
    narrate(title[1], title[2])
    _font(1, -1, false, false, false, "", unpack(CREAM))
    _frame("", "", false)
end

--- The evening as it looked, kept by the fire; then the yard again.
local function keep_the_evening()
    _capture("kept", "", 40, KEPT_SCALE, 0)
    _effect(1, KEPT_AT[1], KEPT_AT[2], 0, 0, 0, 0, "kept", 0, 1000)
    _clear("*kept")
    _setbgcolor(unpack(WOOD))
    _fadesound(CRICKETS, 0, 2.0)
    -- The window goes to the top, where it leaves the kept yard in view.
    _wait("", 0, true)
    _SetSystemFlag(MESSAGE_AT_TOP, true)
    narrate("And that is how the yard looked that evening. The picture hangs by Granny Orla's fire to this day, cabbage-tree and all.",
            "あの晩の庭は、こんなふうだった。その絵はいまも、オーラばあさんのたき火のそばにかかっている。キャベツみたいな木も、そのままに。")
    _wait("", 0, true)
    _ResetSystemFlag(MESSAGE_AT_TOP)
    _stopsound(CRICKETS)
    _stopvoice()
    _capture("kept_fading", "", 50, 1, 1.0)
    _clear("*kept_fading")
    _setbgcolor(unpack(BLACK))
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(YARD_MUSIC, 1, FULL_VOLUME)
    _volume(FULL_VOLUME, 1.0)
    -- Faded out, the picture of the evening goes, so that the yard is drawn alone again.
    _effect(10, 0, 0, 0, 0, 0, 0, "kept_fading", 0, 1000)
    wait("kept_fading")
end

function story.picture()
    the_evening_comes()
    voiced("tobin", "To10003", "Don't look yet, Maren! ...All right, you can look. It's the yard, for Granny Orla. Only the sky so far.",
           "まだ見ちゃだめ、マレン！　……よし、いいよ。オーラばあさんにあげる、庭の絵なんだ。まだ空だけだけど。")
    paint(SKY)
    voiced("maren", "Ma10003", "The sky's lovely. You've even given the moon its freckles.",
           "きれいな空！　お月さまのそばかすまで描いてある。")
    paint(WELL)
    voiced("tobin", "To10004", "Now the well, and the old tree. Does the tree look like a tree, or like a cabbage?",
           "つぎは井戸と、古い木。木に見える？　それともキャベツ？")
    voiced("maren", "Ma10004", "A very brave cabbage. ...No, it's a tree! Quick, put the lanterns in, before the paint dries!",
           "とっても勇ましいキャベツ。……ううん、木だよ！　早く、絵の具がかわく前にランタンを描いて！")
    paint(LANTERNS)
    granny_comes()
    voiced("tobin", "To10005", "Granny Orla, don't look! ...Oh, you can look. It's finished. It's you, and us, and the yard. It's for you.",
           "オーラばあさん、見ちゃだめ！　……あ、見ていいや。できたんだ。ばあさんと、ぼくたちと、庭。ばあさんにあげる。")
    voiced("orla", "Or10007", "For me? Oh, my. Lanterns, crickets and all. A picture like this needs a name, dears.",
           "わたしに？　まあまあ。ランタンも、虫の声まで聞こえそうだよ。こんな絵には、名前がいるねえ。")
    narrate("What shall the picture be called?", "絵の名前は、なんにしよう？")
    local title = TITLES[name_the_picture()]
    crowd_round(title)
    voiced("orla", "Or10008", "Then that is its name. I'll hang it where I can see it from the fire, and think of this evening every time.",
           "じゃあ、それがこの絵の名前だよ。たき火から見えるところにかけて、見るたびに今夜のことを思い出そうね。")
    keep_the_evening()
end
