-- Granny Orla's puppet show in the yard: the tale of the Reed Lantern, from Fenwhisle where she
-- grew up, and afterwards the keepsake of that tale, which a player who has the earlier game's
-- save can bring over. Its scenes are the story's (story_show, story_keepsake), and her stage in
-- the yard offers the show.

local SHOW_MUSIC, YARD_MUSIC = 5, 3
local INTRO_THEN_LOOP = 2
local STAND_FAR_LEFT, STAND_FAR_RIGHT = 4, 5
local AUDIENCE = 1 -- the back-voice channel of the people watching (0 is none)
local BACK_VOICES = 10
local STRICT_WAIT_SKIPPED = 22

-- The earlier tale: the sibling game whose save keeps young Orla's things, and what to take from it.
-- Its saves lie in a folder named as the tale is in each language, and the import screen names the
-- tale by that folder.
local EARLIER_GAME = "fenwhisle"
local function earlier_folder()
    return words("Fenwhisle", "フェンウィスル")
end
local EVERYTHING_BUT_WEAPONS = 4
local NOT_CHOSEN = -2

-- Where the painted fen's moon and lamp are patched into the theatre's picture: the moon well
-- inside the plain sky, clear of the right curtain.
local MOON_AT = {660, 176}
local LAMP_AT = {580, 62}
-- Where the boat floats on the painted water, as fractions of the screen, as it sets out and
-- when the night is over.
-- Tobin at the far right: where a click on him finds his snack.
local TOBIN_AREA = {880, 160, 360, 480}
local BOAT_FROM, BOAT_TO = {0.35, 0.42}, {0.49, 0.42}
-- The fireflies' camera: its field of view in degrees, and how far it turns, over how long.
local FIREFLY_FOV, NIGHT_TURN, NIGHT_SECONDS = 50, 40, 8

--- The audience murmurs while nobody on the stage speaks: each voice of `turns` is followed by
--- its pause in tenths of a second.
local function murmur(turns)
    local arguments = {}
    for i = 1, BACK_VOICES do
        local voice = turns[2 * i - 1]
        arguments[2 * i - 1] = voice and words(voice, voice .. "_ja") or ""
        arguments[2 * i] = turns[2 * i] or 0
    end
    _backvoice(AUDIENCE, false, false, unpack(arguments, 1, 2 * BACK_VOICES))
end

--- The theatre, its flickering lamp and the people watching, with the playbill.
local function raise_the_curtain()
    _clear(nil)
    _stand("", 1, 0.3, 0)
    _layer("story_theatre", "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.0)
    _playmusic(SHOW_MUSIC, INTRO_THEN_LOOP, 80)
    -- Letterboxed, the bands beside the picture close like a theatre's for the show.
    _curtain(true, 0.8)
    for page = 1, 3 do
        _preload_animepage("theatre_lamp_" .. page, "BG", LAMP_AT[1], LAMP_AT[2])
    end
    _setanime("flicker", "s180p0,1,2,1,0w400-900p2,1", "BG")
    _playanime("flicker", "BG")
    wait(1.1)
    _stand("maren", STAND_FAR_LEFT, 0.4, 0)
    _stand("tobin", STAND_FAR_RIGHT, 0.4, 0)
    wait(0.4)
    murmur({"Vf10001", 14, "Vm10001", 22, "Vf10002", 18, "Vm10002", 26})
    _wait("", 0.1, true)
    next_frame()
    _Message(words("Tonight in Granny Orla's yard/+The Reed Lantern/a puppet tale of Fenwhisle, in one act",
                   "今夜、オーラばあさんの庭で/+葦のランタン/フェンウィスルの人形劇、一幕"), false, 0, 0.5)
    next_frame()
end

--- Young Orla's boat drifts across the painted fen, the fireflies come out, and the night passes.
local function the_boat_drifts()
    _layer("theatre_boat", "boat", 255, 255, 255, 255, 2, -1, -1)
    _effect(1, BOAT_FROM[1], BOAT_FROM[2], 0, 0, 0, 0, "boat", 0, 1000)
    _effect(4, 0, 0, 0, 0, 0, 0, "boat", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "boat", 0.6, 2)
    _effect(1, BOAT_TO[1], BOAT_TO[2], 0, 0, 0, 0, "boat", 8, 3)
    _SceneSetInfo(1, 0.4, 1.0, 0.3, "")
    _SceneSetArea(6, 3, -1)
    _SceneExec(true)
    -- Seen a little closer than usual, the fireflies wheel slowly round the boat as the night passes.
    _SceneSetFov(FIREFLY_FOV)
    _SceneSetCamera(0, 0, 0, 0)
    _SceneSetCamera(NIGHT_SECONDS, 0, NIGHT_TURN, 0)
    -- The first time her story voice is heard, she makes a little ceremony of it.
    if not _is_onceplayvoice("Or10002") then
        narrate("Granny Orla clears her throat, and her voice drops low and slow, the way it always does for stories.",
                "オーラばあさんはせきばらいをひとつ。声がひくく、ゆっくりになった。お話のときはいつもこうだ。")
    end
    voiced("orla", "Or10002", "Long ago, in the fens of Fenwhisle, a girl poled her reed boat out into the dark, with a lantern she had woven herself.",
           "むかしむかし、フェンウィスルの沼で、ひとりの女の子が、自分で編んだランタンを持って、葦の舟で暗やみにこぎだしました。")
    voiced("tobin", "To10001", "A lantern made of reeds? Wouldn't it catch fire?",
           "葦でできたランタン？　燃えちゃわないの？")
    voiced("orla", "Or10003", "Ah, but she kept a very small flame in it, and talked to it kindly. Do flames listen, do you think?",
           "ところが、とても小さな炎を入れて、やさしく話しかけていたのさ。炎は話を聞くと思うかい？")
    voiced("maren", "Ma10001", "Ours does. It came up the well with us, didn't it?",
           "わたしたちのは聞くよ。いっしょに井戸をのぼってきたもの。")
    -- All night she drifts: the tale hurries on to the morning side of the fen.
    _skip(6)
    _patch("theatre_moon", "BG", MOON_AT[1], MOON_AT[2])
    voiced("orla", "Or10004", "All night she drifted, until the moon came up over the reeds and she found the frogs of Fenwhisle, lost and shivering.",
           "ひと晩じゅう舟はただよい、葦の上に月がのぼったころ、迷子になってふるえているフェンウィスルのカエルたちを見つけました。")
end

--- The moth that follows a lantern anywhere comes in through the wipe.
local function a_moth_comes()
    _sprite("glimmoth", "show_moth", 0.44, 0.36, "FLUTTER", true)
    _trans("show_moth", "wipe", 1.2)
    wait(1.2)
end

--- The audience claps the frogs awake; a quick clap is before the lamp has dimmed.
local function clap()
    voiced("orla", "Or10005", "The frogs were too cold to croak. So the girl asked everyone watching to clap, to warm them up. Quick, now!",
           "カエルたちは寒すぎて鳴けません。そこで女の子は、見ている人みんなに手をたたいてと頼みました。さあ、急いで！")
    _strict_wait(3, true)
    narrate("(Click, or press Enter or pad A, to clap before the theatre lamp dims!)",
            "（劇場の明かりが暗くなる前に、クリックかEnter、パッドのAで手をたたこう！）")
    if _GetSystemFlag(STRICT_WAIT_SKIPPED) then
        narrate("Clap-clap-clap! Every frog on the painted fen croaks at once, and the moth does a little loop.",
                "パチパチパチ！　描かれた沼のカエルがいっせいにケロケロと鳴き、ヒカリガがくるりと輪をかいた。")
    else
        narrate("A slow, sleepy clap... and one by one, the frogs croak anyway. They were only waiting to be asked.",
                "ゆっくり、ねむたそうにパチ……それでもカエルはひとつずつ鳴きだした。たのまれるのを待っていただけらしい。")
    end
end

function story.show()
    remember_scene("show")
    raise_the_curtain()
    _stand_touch("s_tobin", "story_show_snack", TOBIN_AREA[1], TOBIN_AREA[2], TOBIN_AREA[3], TOBIN_AREA[4])
    narrate("(Tobin is rustling something in his apron. Click him, or point at him with an arrow, if you like.)",
            "（トビンがエプロンの中で何かをがさごそしている。クリックか方向キーで選んでみてもいい）")
    voiced("orla", "Or10001", "Settle down, settle down. Tonight's tale is an old one, and it's mine: the Reed Lantern.",
           "さあさあ、おすわり。今夜のお話は古いお話、そしてわたしのお話。『葦のランタン』だよ。")
    the_boat_drifts()
    a_moth_comes()
    clap()
    voiced("orla", "Or10006", "And the frogs sang the girl all the way home, and her little lantern never went out. The end!",
           "カエルたちは家に着くまで歌いつづけ、小さなランタンは一度も消えませんでした。おしまい！")
    voiced("tobin", "To10002", "Granny Orla... that girl with the reed lantern. That was you, wasn't it?",
           "オーラばあさん……その葦のランタンの女の子って、ばあさんのことでしょ？")
    _stopbackvoice(AUDIENCE)
    -- The fireflies hold still as the curtain falls, and go out behind it.
    if _SceneIsActive() then
        _SceneSetActive(false)
    end
    _curtain(false, 0.8)
    if _SceneIsVisible() then
        _SceneSetVisible(false)
    end
    _SceneRelease()
    story.keepsake()
end

--- Clicked in the show: Tobin's snack, a scene of its own before the show goes on.
function story.show_snack()
    _face("tobin")
    say(words("Tobin", "トビン"), words("Shh, it's only a honey bun. I brought one for the moth too.",
                                         "しーっ、ただのはちみつパンだよ。ヒカリガの分も持ってきたんだ。"))
end

--- Asks for the earlier tale's save and brings over what young Orla carried: the slot chosen,
--- or -1 when the player left the screen.
local function choose_earlier_save()
    SetVar("Result", NOT_CHOSEN)
    _ImportMenu(0)
    next_frame()
    wait_until(function()
        return GetVar("Result") ~= NOT_CHOSEN
    end)
    return GetVar("Result")
end

local function bring_over(slot)
    _SetImportSource(EARLIER_GAME, earlier_folder(), slot, EVERYTHING_BUT_WEAPONS)
    return _ApplyImportData() and BTL_ApplyImported()
end

--- What could not come over (`left`, as the import listed it) stays in the earlier tale, and
--- Granny Orla says so.
local function left_in_the_tale(left)
    if #left > 0 then
        local names = {}
        for i, id in ipairs(left) do
            names[i] = DAT_ToName(id)
        end
        narrate(("(Left in the tale of Fenwhisle: %s.)"):format(table.concat(names, ", ")),
                ("（フェンウィスルのお話に残ったもの：%s）"):format(table.concat(names, "、")))
        voiced("orla", "Or10003", "Some things belong to the tale they were in, dear. They keep it company.",
               "お話の中にいるほうがいいものもあるのさ。お話がさびしくないようにね。")
    end
    BTL_ResetCannotImportItems()
end

--- What Granny Orla says when there is nothing to bring over.
local function nothing_to_bring(given)
    if given then
        voiced("orla", "Or10006", "And you've got my charm already. Mind you wear it in the vault.",
               "お守りはもう渡してあるね。おき火の蔵では、ちゃんと身につけるんだよ。")
    else
        voiced("orla", "Or10003", "But that old tale isn't on this shelf, it seems. Never mind; a tale told is kept all the same.",
               "でも、あの古いお話はこの棚にはないようだね。かまわないよ。話したお話は、それだけでしまってあるのさ。")
    end
end

--- After the show: young Orla's reed charm, if the earlier tale lies on this computer.
function story.keepsake()
    remember_scene("keepsake")
    -- Watched on its own from the title, the theatre stands empty after the show.
    if not _is_exist("s_tobin", 3) then
        _clear(nil)
        _layer("story_theatre", "BG", 255, 255, 255, 255, 0, -1, -1)
        _playmusic(SHOW_MUSIC, INTRO_THEN_LOOP, 80)
        _stand("maren", STAND_FAR_LEFT, 0.4, 0)
        _stand("tobin", STAND_FAR_RIGHT, 0.4, 0)
        wait(0.4)
    end
    _face("")
    voiced("orla", "Or10002", "It was, dear. I still have the charm I wove from that lantern's reeds... somewhere in the old tale of Fenwhisle.",
           "そうだよ。あのランタンの葦で編んだお守りも、まだ持っているはず……フェンウィスルの古いお話のどこかにね。")
    _SetImportSource(EARLIER_GAME, earlier_folder(), -1, 0)
    local given = GetVar("KeepsakeTaken") == 1
    if given or not _IsAvailableImport() then
        nothing_to_bring(given)
    else
        local pick = choose(words("Look for the tale of Fenwhisle", "フェンウィスルのお話をさがす"),
                            words("Leave it in the tale", "お話の中にしまっておく"))
        local slot = pick == 0 and choose_earlier_save() or -1
        if slot >= 0 and (watching() or bring_over(slot)) then
            SetVar("KeepsakeTaken", watching() and 0 or 1)
            milestone()
            local left = BTL_GetCannotImportItems()
            voiced("orla", "Or10005", "There it is, the Reed Charm! Take it, Maren: bumps and knocks just slide off it. And two honey loaves I never ate.",
                   "あった、葦のお守りだ！　マレン、持っておいき。ぶつかったものがするりとそれるよ。食べそびれたはちみつパンもふたつ。")
            left_in_the_tale(left)
        else
            voiced("orla", "Or10003", "Another night, then. Old tales keep, you know. That's what they're for.",
                   "じゃあ、またの夜にね。古いお話は逃げやしない。そのためにあるんだから。")
        end
    end
    if watching() then
        jump("restart")
    end
    _stand("", 1, 0.3, 0)
    wait(0.3)
    _clear(nil)
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(YARD_MUSIC, 1, 80)
end
