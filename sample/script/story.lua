-- The story: the night the lanterns of Wendrel went out, and the night they were lit again. Its scenes become labels
-- of the script that includes it ("story_" and the scene's name), so that save points and loads
-- find them there.

story = {}

local STORY_MUSIC = 2
local MIDDLE, LEFT, RIGHT = 1, 2, 3

local NAMES = {Maren = "マレン", Tobin = "トビン"}

--- Maren or Tobin speaks, face and all.
local function line(who, english, japanese)
    _face(who == "Maren" and "maren" or "tobin")
    say(words(who, NAMES[who]), words(english, japanese))
end

--- Granny Orla speaks, face and voice.
local function orla(english, japanese)
    _face("orla")
    say(words("Granny Orla", "オーラばあさん"), words(english, japanese), "Or00040")
end

function story.opening()
    -- Made without a label, the save point comes back to the page that was shown: a load begins
    -- the opening again and passes over the pages read since.
    _save(words("The lanterns go out", "ランタンが消えた夜"), "", false)
    remember_scene("opening")
    _layer("story_village", "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(STORY_MUSIC, 1, 80)
    _effect(4, 0, 0, 0, 0, 0, 0, "BG", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "BG", 1.5, 2)
    -- Begun from the title, the story fades in from the title's last picture.
    local from_title = _is_exist(TITLE_PICTURE, 3)
    if from_title then
        _priority(TITLE_PICTURE, 1)
        _effect(4, 0, 0, 0, 0, 0, 0, TITLE_PICTURE, 1.2, 2)
    end
    wait("BG")
    if from_title then
        _clear(TITLE_PICTURE)
    end
    narrate("For a hundred years the lanterns of Wendrel were lit from one old flame. Tonight, one by one, they went out.",
            "百年のあいだ、ウェンドレルのランタンはひとつの古い炎から灯されてきた。今夜、そのランタンがひとつ、またひとつと消えていった。")
    _stand("maren", LEFT, 0.4, 0)
    wait(0.4)
    line("Maren", "Every post on the hill is dark... Granny Orla! The {Heart Flame/hearth of the village} has gone out!",
         "丘のランタンが全部まっくら……オーラばあさん！　{心の炎/こころのほのお}が消えちゃった！")
    _stand("orla", RIGHT, 0.4, 0)
    wait(0.4)
    orla("Hm-hm-hmm... Then somebody has taken it, dear. Flames don't just wander off.",
         "ふむふむ……それなら、だれかが持っていったんだよ。炎はひとりで出歩いたりしないからね。")
    -- She steps aside for Tobin, who comes in from the right.
    _stand("orla", MIDDLE, 0.4, 0)
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    line("Tobin", "I brought the evening bread! ...Why is it so dark? I walked into three fences.",
         "夕方のパン、持ってきたよ！　……なんでこんなに暗いの？　柵に三回ぶつかった。")
    line("Maren", "The flame is gone, Tobin. Orla says there are warm tracks going down to the [f6c453]old well[].",
         "炎がなくなったの、トビン。オーラばあさんが、あたたかい足あとが[f6c453]古井戸[]へ続いてるって。")
    line("Tobin", "Down the well? At night? Well. I suppose the bread can come too.",
         "井戸の下？　夜に？　……まあ、パンもいっしょに行けばいいか。")
    -- Watched again, each scene ends at its own end and goes back to the title.
    if watching() then
        jump("restart")
    end
    jump("story_well")
end

--- The glimmoths, the lantern and the two friends at the well.
local function well_company(lantern)
    _sprite("glimmoth", "moth1", 0.38, 0.40, "FLUTTER", true)
    _sprite("glimmoth", "moth2", 0.60, 0.33, "FLUTTER", true)
    -- One of them will not keep still, and wanders round and round the rim.
    _sprite("glimmoth", "moth3", 0.53, 0.50, "WANDER", true)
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
    line("Tobin", "Glimmoths! They're all circling the well, like they're waiting for something.",
         "ヒカリガだ！　みんな井戸のまわりを飛んでる。何かを待ってるみたい。")
    line("Maren", "Look, someone left a lantern on the rim. It's cold, but the glass is still [e88a9a]warm[].",
         "見て、井戸のふちにランタンがある。火は消えてるけど、ガラスがまだ[e88a9a]あたたかい[]。")
    narrate("Maren reaches for the lantern.", "マレンはランタンに手をのばした。")
    _setlink("lantern", 1, "OUT", "GLINT", "LIGHT", "FLICKER", "")
    -- The hint stays in the window until the lantern is taken.
    _face("")
    _name("*")
    _text(words("(Pick the lantern on the rim of the well.)", "（井戸のふちのランタンを選んでください）"))
    pick_link()
    -- Taken, the lantern is no longer something to pick.
    if _haslink("lantern") then
        _clearlink()
    end
    line("Maren", "It lights in my hands! The moths know it. I think it knows the way down.",
         "手にしたら灯った！　ヒカリガたちも知ってるんだ。きっと下への道を知ってる。")
    line("Tobin", "Before we go... what do we bring? We can't carry everything.",
         "行く前に……何を持っていく？　全部は持てないよ。")
    local pick = choose(words("Maren's lantern staff", "マレンのランタンの杖"),
                        words("Tobin's wooden sword", "トビンの木の剣"))
    SetVar("StoryGear", pick)
    jump("story_descent")
end

function story.descent()
    -- The descent's save point stands first, without a label: a load begins the descent again
    -- and passes over the pages read since, to the page that was shown.
    _save(words("At the old well", "古井戸にて"), "", true)
    -- The save point of the descent stands at the well: a load begins here, with nothing shown.
    if not _is_exist("lantern", 4) then
        _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
        _playmusic(STORY_MUSIC, 1, 80)
        well_company("FLICKER")
    end
    if GetVar("StoryGear") == 0 then
        -- A save made here shows the line it was made on, cut at the slot's edge: the first
        -- line of each way is short enough to show whole.
        line("Maren", "The staff, then!", "杖にしよう！")
        line("Tobin", "Light it is: if the dark is deep, we'll want all we can get. I'll hold the bread. Bread is also important.",
             "明かりだね。暗やみが深いなら、あるだけほしいもの。ぼくはパンを持つよ。パンも大事だから。")
    else
        line("Maren", "Your sword, then!", "トビンの剣にしよう！")
        line("Tobin", "In case something down there is grumpy? It's only a wooden one... but I'll wave it very bravely.",
             "下にきげんの悪い何かがいたら？　木の剣だけど……うんと勇ましくふりまわすよ。")
    end
    -- Granny Orla has come after them with her stick, and stands between them at the rim.
    _stand("orla", MIDDLE, 0.4, 0)
    wait(0.4)
    orla("Not so fast, you two. Nobody goes down a well on an empty stomach. Come and sit by my fire first.",
         "まあまあ、ふたりとも。おなかをすかせて井戸に下りる子はいないよ。まずはうちの火のそばにおすわり。")
    if watching() then
        jump("restart")
    end
    jump("story_arrival")
end

-- What the friends chose at the well, by the choice: who takes it and the item.
local GEAR = {{10, 0x02400001}, {20, 0x02000001}} -- Maren's lantern staff, Tobin's wooden sword

--- The one the choice named takes the chosen thing in hand.
local function take_gear(pick)
    local gear = GEAR[pick + 1]
    if gear and _DAT_MakeItem(gear[2], 1, 0, 0x10) and DAT_CanAddItem() == 0 then
        DAT_AddItem()
        if DAT_CanEquip(gear[1]) == 0 then
            DAT_Equip(gear[1])
        end
    end
end

--- Granny Orla's yard, the night the friends set out: she gives them a purse and a place to rest.
function story.arrival()
    remember_scene("arrival")
    _wait("", 0.2, true)
    next_frame()
    _stand("", 1, 0.3, 0)
    _clear("*BG")
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.2)
    wait(1.3)
    _stand("maren", LEFT, 0.4, 0)
    _stand("tobin", RIGHT, 0.4, 0)
    _stand("orla", MIDDLE, 0.4, 0)
    wait(0.4)
    narrate("Granny Orla's yard sits right beside the well: a camp fire, a stall of odds and ends, a chest, a shelf for parcels and a little barn.",
            "オーラばあさんの庭は井戸のすぐとなり。たき火、なんでも屋の屋台、箱、小包の棚、そして小さな納屋がある。")
    orla("Here's a purse for the road. Buy what you need, leave what you don't in the chest. Come back up when your feet hurt, and go down again: that's how everything gets done, dear.",
         "ほら、道中のおさいふだよ。いるものは買って、いらないものは箱にしまいな。足が痛くなったら上がっておいで、そしてまた下りればいい。なんでもそうやって片づくものさ。")
    orla("The barn is for the creatures you make friends with. A creature sent home leaves a little glow, youkon, and my jar keeps it for you.",
         "納屋は、なかよくなった生きもののすみかだよ。生きものを家に帰すと、小さな光が残る。それが{妖魂/ようこん}。わたしのつぼにためておくからね。")
    orla("Share it out in the barn and your friends grow. Grown all the way, it wakes their youriki, a hidden strength.",
         "納屋でわけておやり。仲間が育つよ。育ちきったら、{妖力/ようりょく}っていう秘めた力が目をさますのさ。")
    line("Tobin", "And if something down there is bigger than us?", "もし下に、ぼくたちより大きいのがいたら？")
    -- The camp fire's save shows this last line: it is short enough to show whole.
    orla("Then come back for soup.", "帰ってきたらスープだよ。")
    if watching() then
        jump("restart")
    end
    new_party()
    take_gear(GetVar("StoryGear"))
    jump("camp_yard")
end

--- By the camp fire, Granny Orla tells where the old flame came from, or why it went down the well.
--- The yard plays it in its own turn and asks again when it is over.
function story.tale()
    remember_scene("tale")
    _clear("*BG")
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _stand("maren", LEFT, 0.4, 0)
    _stand("tobin", RIGHT, 0.4, 0)
    _stand("orla", MIDDLE, 0.4, 0)
    wait(0.4)
    line("Tobin", "Granny Orla, how old is the {Heart Flame/hearth of the village}, really?",
         "オーラばあさん、{心の炎/こころのほのお}って、ほんとうはどのくらい古いの？")
    orla("Older than my granny's granny, dear. Pull up a log and I'll tell you what she told me.",
         "わたしのおばあさんの、そのまたおばあさんより古いよ。丸太におすわり、聞いた話をしてあげよう。")
    local ask = choose(words("Where did the flame come from?", "炎はどこから来たの？"),
                       words("Why would it go down the well?", "どうして井戸の下へ行ったの？"))
    if ask == 1 then
        orla("Things that are warm go where it's cold and lonely. That's what warm things are for.",
             "あたたかいものは、寒くてさびしいところへ行くのさ。あたたかいものは、そのためにあるんだよ。")
        line("Maren", "Then whoever took it must have been very cold.",
             "じゃあ、持っていった誰かは、とても寒かったんだね。")
    else
        orla("A falling star, they say, that landed in a lantern and liked it there. Stars are like that: once they find a home, they stay.",
             "流れ星だったそうだよ。ランタンに落ちて、そこが気に入ったんだ。星はそういうもの、いったん家を見つけたら、そこにいるのさ。")
        line("Maren", "Then we'll bring it home again, and it can stay for good.",
             "じゃあ、また家に連れて帰ろう。ずっといられるように。")
    end
    if watching() then
        jump("restart")
    end
    _stand("", 1, 0.3, 0)
    wait(0.3)
end

--- The words that sign the last page of the story: thanks, under the game's own name.
local function thanks()
    return (words("[e3c592]Thank you for playing %s.[]", "[e3c592]『%s』を遊んでくれて、ありがとう。[]")):format(_QueryName(2))
end

--- The owl beaten: the flame goes home, the lanterns are lit, and her eggs find a warmer place.
function story.ending()
    remember_scene("ending")
    if not watching() then
        SetVar("VaultCleared", 1)
    end
    SetVar("DungeonFloor", 0)
    milestone()
    _BTL_Release()
    _stopmusic()
    _clear(nil)
    -- The nest's card is no page of the ending: the window goes until the owl's first line.
    _wait("", 0, true)
    next_frame()
    -- It begins where the battle ended: in the Owl's nest at the bottom of the Ember Vault.
    _layer("dungeon_vault", "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(STORY_MUSIC, 1, 80)
    _effect(4, 0, 0, 0, 0, 0, 0, "BG", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "BG", 1.5, 2)
    wait("BG")
    _stand("owl", MIDDLE, 0.4, 0)
    wait(0.4)
    narrate("The Cinder Owl ruffles her feathers, blinks at the two friends, and lets go of the {Heart Flame/hearth of the village} with a very small, very sorry hoot.",
            "オキビフクロウは羽根をふくらませ、ふたりを見てまばたきすると、とても小さな、とてもすまなそうな声でホウと鳴いて、{心の炎/こころのほのお}を放した。")
    _stand("maren", LEFT, 0.4, 0)
    wait(0.4)
    line("Maren", "She wasn't stealing it. She was keeping her eggs warm! Three of them, all speckled.",
         "盗んだんじゃなかったんだ。卵をあたためてたんだよ！　まだら模様のが三つも。")
    _stand("tobin", RIGHT, 0.4, 0)
    wait(0.4)
    line("Tobin", "Our bakery oven is warm all night, and it smells of bread. If I were an egg, I would hatch there.",
         "うちのパン屋のかまどは一晩じゅうあたたかくて、パンのにおいがする。ぼくが卵なら、あそこでかえるな。")
    _stand("", 1, 0.3, 0)
    _layer("story_well", "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.2)
    wait(1.3)
    narrate("So the flame goes up the well in Maren's lantern, and the owl's eggs go up in Tobin's apron, very slowly.",
            "こうして炎はマレンのランタンに入って井戸をのぼり、フクロウの卵はトビンのエプロンに包まれて、そうっとのぼっていった。")
    _layer("story_village_lit", "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.2)
    wait(1.3)
    narrate("One by one, from the top of the hill to the bottom, the lanterns of Wendrel are lit again.",
            "丘のてっぺんからふもとまで、ウェンドレルのランタンがひとつ、またひとつと灯っていく。")
    -- Granny Orla has come out to see the lanterns lit, and stands on the village road.
    _stand("orla", MIDDLE, 0.4, 0)
    wait(0.4)
    orla("There. Now the whole village can see where it's going. Mind the fences, Tobin.",
         "ほらね。これで村じゅう、どこへ行くにも迷わない。柵に気をつけるんだよ、トビン。")
    narrate("And in the bakery oven, three speckled eggs sit warm beside the morning loaves. The baker has not been told yet.",
            "そしてパン屋のかまどでは、まだらの卵が三つ、朝のパンのとなりでぬくぬくしている。パン屋のご主人は、まだ知らない。")
    -- She could not stay below without them: the mother comes up after her eggs, and has the
    -- night's picture to herself.
    _stand("", 1, 0.3, 0)
    wait(0.3)
    _stand("owl_roof", RIGHT, 0.4, 0)
    wait(0.4)
    -- The vault's clear is kept: a load of this save goes on in the yard. Its slot shows the owl
    -- on the roof, the page that comes next.
    if GetVar("YardSaveDue") == 1 then
        SetVar("YardSaveDue", 0)
        _save(words("Granny Orla's yard", "オーラばあさんの庭"), "camp_yard", true)
    end
    narrate("Up on the bakery roof, beside the warm chimney, a large orange owl has found a new place to sit. She hoots very softly, so as not to wake the baker.",
            "パン屋の屋根の上、あたたかい煙突のとなりに、大きなオレンジ色のフクロウが新しい居場所を見つけた。パン屋のご主人を起こさないように、とても小さな声でホウと鳴く。")
    _stand("", 1, 0.3, 0)
    wait(0.3)
    _stopmusic()
    _wait("", 0.2, true)
    next_frame()
    _layer("", "BG", 255, 29, 27, 46, 0, -1, -1)
    _clear("*BG")
    narrate("[f6c453]The End.[]\n" .. thanks(), "[f6c453]おしまい[]\n" .. thanks())
    -- The last page, once turned, goes with its window: the roll ends on the title, not on it.
    _wait("", 0, true)
    next_frame()
    staff_roll()
    jump("restart")
end
