-- Up on the barn roof: the friends climb Granny Orla's ladder, lie on the warm shingles above the
-- companions' barn and look at the stars. Tobin counts their climbs for as long as the game runs,
-- loads and new games included; they talk over the companions asleep below and wish on a falling
-- star; Escape takes them down again at any time. Its scene is the story's (story_roof), and
-- Granny Orla's stage in the yard offers it.

local FAR_LEFT, FAR_RIGHT = 4, 5
local TOBIN = 20
local BUN, REED_CHARM = 0x06000001, 0x04000300
local CRICKETS, CRICKET_SOUND = "roof_crickets", "se130"

-- Kept in a global variable, which no load or new game resets: only closing the game does.
local CLIMBS = "RoofClimbs"
-- And in the settings, which outlive the game itself: every climb since it was first played.
local CLIMBS_EVER = "RoofClimbsEver"
-- The wish made last time, until the friends have talked it over on their next climb.
local WISH = "RoofWish"

-- The sky's little pictures, which the window of wishes writes before each wish: a sheet of
-- four cells of 64 pixels.
local SKY_ICONS = {file = "icons_sky", columns = 4, rows = 1, size = 64}
local STAR, MOON, LANTERN, BUN_ICON = 0, 1, 2, 3

-- The falling star crosses from the top right, as fractions of the screen, in this many seconds;
-- a wish counts while it is still in the sky.
local STAR_FROM, STAR_TO, STAR_SECONDS = {0.85, -0.10}, {0.06, 0.05}, 2.5
local WISH_SECONDS = 8
-- How far Tobin gets in counting the stars before he loses count.
local STARS_COUNTED = {40, 70}

local WISHES = {
    {"That the owl's eggs hatch somewhere warm", "フクロウの卵が、あたたかいところでかえりますように", icon = STAR},
    {"That every lantern on the hill stays lit", "丘のランタンが、ずっと灯っていますように", icon = LANTERN},
    {"A bun as big as the barn", "納屋くらい大きなパン", icon = BUN_ICON},
    {"That our friends below grow big and strong", "下の仲間たちが、大きく強くなりますように", icon = MOON, for_the_barn = true},
}

-- The wish for the barn comes true once a game: each companion wakes this much the wiser.
local BARN_WISH_GRANTED, BARN_WISH_EXPERIENCE = "RoofWishGranted", 5
local LEVEL_ROSE = 1 -- `BTL_AddValetExp`: the level went up (2: past the best it had been)

-- Escape, or the pad's B, climbs down at once: with a cancel label set, the key only marks the
-- wish to leave, which the scene reads before each of its lines.
local LEAVE_LABEL = "story_roof"

local function leaving()
    return _IsCancelInput()
end

local function line(who, english, japanese)
    if not leaving() then
        spoken(who, english, japanese)
    end
end

--- The sky's pictures, once for as long as the game runs.
local function load_sky_icons()
    if _GetUserIconPath() == "" then
        _LoadUserIcon(SKY_ICONS.file, SKY_ICONS.columns, SKY_ICONS.rows, SKY_ICONS.size)
    end
end

--- The markup of the sky's picture `index` in a menu's text, or `plain` when the sheet has no such
--- cell.
local function icon(index, plain)
    local sheet = _GetUserIconInfo()
    if _GetUserIconPath() == "" or index >= sheet.div_x * sheet.div_y or sheet.size <= 0 then
        return plain
    end
    return ("{%d}"):format(index)
end

--- The climb, counted: the first of this sitting, or how many have come before.
local function climb()
    local climbs = (HasGlobalVar(CLIMBS) and GetGlobalVar(CLIMBS) or 0) + 1
    SetGlobalVar(CLIMBS, climbs)
    local ever = _getregistry(CLIMBS_EVER) + 1
    _setregistry(CLIMBS_EVER, ever)
    if climbs == 1 then
        line("tobin", "Up the ladder, mind the loose rung... There. The shingles are still warm from the sun!",
             "はしごをのぼって、ぐらぐらの段に気をつけて……よし。屋根がまだお日さまであったかい！")
    else
        line("tobin", ("That's climb number %d tonight. I keep count. Even when we go back to an old save, I remember."):format(climbs),
             ("今夜はこれで%d回目だよ。ちゃんと数えてるんだ。前のセーブにもどっても、ぼくは覚えてるからね。"):format(climbs))
    end
    if ever > climbs then
        line("maren", ("And %d times in all, counting every evening we've ever played. The ladder knows us by now."):format(ever),
             ("遊んだ夜をぜんぶ数えたら、これで%d回目。はしごもすっかり顔なじみだね。"):format(ever))
    end
end

--- The pictures of the screen that the player has kept (Screen > Save Screenshot): the sky
--- would make a good one.
local function pictures_kept()
    local kept = 0
    -- The folder of pictures comes with the first one kept.
    if #_find_dir("image") > 0 then
        kept = #_find_file("image\\*.png") + #_find_file("image\\*.jpg") + #_find_file("image\\*.bmp")
    end
    if kept == 0 then
        line("maren", "I wish we could keep this sky. Granny Orla says \"Save Screenshot\", under Screen in the window's menu, keeps a picture of anything.",
             "この空をとっておけたらいいのに。ウィンドウのメニューの「画面」にある「スクリーンショットを保存」なら、なんでも絵にしてとっておけるって、オーラばあさんが言ってた。")
    else
        line("maren", ("Let's keep this sky too. That'll make %d pictures of our adventure."):format(kept + 1),
             ("この空もとっておこう。そしたら、わたしたちの冒険の絵は%d枚になるね。"):format(kept + 1))
    end
end

--- Last climb's wish, if there was one: talked over once, then let go.
local function last_wish()
    if leaving() or not HasVar(WISH) then
        return
    end
    local wish = WISHES[GetVar(WISH)] or WISHES[1]
    line("maren", ("Did it come true yet? Last time you wished: \"%s.\""):format(words(unpack(wish))),
         ("この前のお願い、かなった？　「%s」って。"):format(words(unpack(wish))))
    line("tobin", "Not yet. Wishes are slow. Like bread dough.", "まだだよ。お願いはゆっくりなんだ。パン生地みたいに。")
    EraseVar(WISH)
end

--- What Tobin knows of the companion `id`: how it compares with its wild kin down the well, how
--- far it has grown and has still to grow, and whether it was out on the last floor with them.
local function companion_below(id)
    local name, level, top = DAT_ToName(id), BTL_GetValetLevel(id), _BTL_GetValetMaxLevel(id)
    local wild, exp = BTL_GetValetMinLevel(id), BTL_GetValetExp(id)
    local ours = ("Down the well, wild %ss are level %d. Ours is level %d, with %d experience;"):format(name, wild, level, exp)
    local ours_ja = ("井戸の下の野生の%sはレベル%d。うちのはレベル%dで、経験値%d。"):format(name, wild, level, exp)
    if level >= top then
        line("tobin", ("%s it's as big as it can grow."):format(ours), ("%sもうこれ以上は大きくならないんだ。"):format(ours_ja))
    else
        line("tobin", ("%s %d more makes it level %d, and it can grow all the way to %d."):format(ours, BTL_GetRemainExp(id), level + 1, top),
             ("%sあと%dでレベル%d、%dまで大きくなれるんだって。"):format(ours_ja, BTL_GetRemainExp(id), level + 1, top))
    end
    if BTL_IsValetActive(id) then
        line("maren", "It's still out on the floor we came up from. It'll find its own way home.",
             "まだ、さっきまでいた階にいるんだね。自分で帰ってくるよ。")
    elseif not _BTL_IsValetAlive(id) then
        line("maren", "It's still sore from the last fight. Sleep well.", "この前の戦いで、まだ痛むみたい。ゆっくりおやすみ。")
    end
end

--- The companions asleep in the barn below: how many, and how far each has still to grow.
local function the_barn_below()
    local count = BTL_GetValetCount()
    if count == 0 then
        line("maren", "The barn under us is quiet. Nobody from down the well lives there yet.",
             "下の納屋はしずか。井戸の下の仲間は、まだだれも住んでないね。")
        return
    end
    if count == 1 then
        line("maren", "Listen: one of our friends is snoring in the barn, right under us.",
             "聞いて。わたしたちの真下の納屋で、仲間が1ぴき、いびきをかいてる。")
    else
        line("maren", ("Listen: %d of our friends are snoring in the barn, right under us."):format(count),
             ("聞いて。わたしたちの真下の納屋で、仲間が%dひき、いびきをかいてる。"):format(count))
    end
    for _, id in ipairs(BTL_GetValets()) do
        if BTL_IsValetExist(id) then
            companion_below(id)
        end
    end
    if BTL_CheckYouriki() then
        line("maren", "One of them is as big as it can grow. Granny Orla says that's when a friend finds a knack of its own.",
             "ひとりはもう、これ以上大きくなれないくらい。そうなると、仲間は自分だけのコツを見つけるんだって、オーラばあさんが言ってた。")
    end
    line("maren", ("And Granny Orla's jar holds %d DP for them, out of the %d it can hold."):format(BTL_GetYoukon(), BTL_GetYoukonLimit()),
         ("それに、オーラばあさんのつぼには、みんなのためのDPが%d。%dまで入るんだって。"):format(BTL_GetYoukon(), BTL_GetYoukonLimit()))
end

--- Maren, who leads, and what the two have learnt so far.
local function the_two_of_us()
    local exp, best = BTL_GetPlayerExp(), BTL_GetPlayerBestLevel()
    if not BTL_IsExistPlayer(TOBIN) then
        return
    elseif exp == 0 then
        line("tobin", "And us? We haven't learnt a single thing down the well yet. Tomorrow!",
             "ぼくたちは？　井戸の下では、まだなんにも覚えてないや。あしたこそ！")
    elseif best > 1 then
        line("tobin", ("And you, Maren? You've earned %d experience already, and the best of us is level %d!"):format(exp, best),
             ("マレンは？　もう経験値を%dもかせいだし、ぼくたちのいちばん上はレベル%dだよ！"):format(exp, best))
    else
        line("tobin", ("And you, Maren? You've earned %d experience already. We're both still level one, though."):format(exp),
             ("マレンは？　もう経験値を%dもかせいだんだね。まだふたりともレベル1だけど。"):format(exp))
    end
end

--- Granny Orla calls up from the yard.
local function orla_calls()
    if leaving() then
        return
    end
    local text = {"Don't roll off the roof, you two! I've only got the one ladder.",
                  "ふたりとも、屋根から転がり落ちるんじゃないよ！　はしごはひとつしかないんだからね。"}
    local buns_waiting, charm_put_away = DAT_HasDelivery(BUN), DAT_HasStorage(REED_CHARM)
    if buns_waiting then
        text = {"Tobin! Your mother's buns are still waiting on the parcel shelf, dear!",
                "トビン！　お母さんのパンが、まだ小包の棚で待ってるよ！"}
    elseif charm_put_away then
        text = {"Maren! My reed charm is lying in the chest. Charms like to be worn, dear!",
                "マレン！　わたしの葦のお守りが、箱の中にしまいっぱなしだよ。お守りは身につけてこそさ！"}
    end
    _face("")
    narrate("Granny Orla calls up from the yard.", "下の庭から、オーラばあさんの声。")
    _face("orla")
    say(words("Granny Orla", "オーラばあさん"), words(unpack(text)), "Or00040")
end

--- The wish for the friends below, the first time it is made: every companion gains a little
--- experience in its sleep.
local function grant_the_barn_wish()
    if HasVar(BARN_WISH_GRANTED) or BTL_GetValetCount() == 0 then
        line("tobin", "Listen... they're all still snoring. Wishes are slow, like bread dough.",
             "聞いて……みんな、まだいびきをかいてる。お願いはゆっくりなんだ。パン生地みたいに。")
        return
    end
    SetVar(BARN_WISH_GRANTED, 1)
    milestone()
    local grew = false
    for _, id in ipairs(BTL_GetValets()) do
        grew = BTL_AddValetExp(id, BARN_WISH_EXPERIENCE) >= LEVEL_ROSE or grew
    end
    if grew then
        line("maren", "Did you hear that? A happy squeak from the barn. Somebody down there just grew!",
             "いまの聞こえた？　納屋から、うれしそうなキュッて声。だれかが大きくなったんだ！")
    else
        line("maren", ("A happy squeak from the barn... Every friend below wakes a little wiser: %d experience each."):format(BARN_WISH_EXPERIENCE),
             ("納屋から、うれしそうなキュッて声……下の仲間はみんな、ちょっとかしこくなった。経験値%dずつ。"):format(BARN_WISH_EXPERIENCE))
    end
end

--- The falling star streaks across the sky, and the friends wish on it; a wish made in time counts
--- double, or so Tobin says. Answers the wish's place in `WISHES`, or nil when the friends left
--- before it fell.
local function the_falling_star()
    if leaving() then
        return nil
    end
    _layer("roof_star", "falling_star", 255, 255, 255, 255, 3, -1, -1)
    _effect(1, STAR_FROM[1], STAR_FROM[2], 0, 0, 0, 0, "falling_star", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "falling_star", 0, 1000)
    _effect(1, STAR_TO[1], STAR_TO[2], 0, 0, 0, 0, "falling_star", STAR_SECONDS, 2)
    _effect(4, 0, 0, 0, 0, 0, 0, "falling_star", STAR_SECONDS, 2)
    local seen = GetTimer()
    narrate("A falling star! Quick, make a wish!", "流れ星！　早く、お願いごとを！")
    -- The friends choose their wish themselves, even while the story skips, on a window of stars
    -- (bmp/wish_frame0, stretched over the menu).
    InterruptSkip()
    _SetMenuDefaultFrame("wish_frame")
    local texts = {}
    for i, wish in ipairs(WISHES) do
        texts[i] = icon(wish.icon, "") .. " " .. words(unpack(wish))
    end
    local pick = (choose(unpack(texts)) or 0) + 1
    -- No picture of that name: the menus go back to their plain colour and rim.
    _SetMenuDefaultFrame("")
    local in_time = GetTimer() - seen <= WISH_SECONDS
    _clear("falling_star")
    if WISHES[pick] and WISHES[pick].for_the_barn then
        grant_the_barn_wish()
    elseif in_time then
        line("tobin", "Made it before it went out! That one counts double.",
             "消える前に間にあった！　これは二倍きくよ。")
    else
        line("tobin", "It's gone already... but I'm sure it heard us. Stars have good ears.",
             "もう消えちゃった……でも、きっと聞こえてたよ。星は耳がいいんだ。")
    end
    return WISHES[pick] and pick or 1
end

function story.roof()
    _clear(nil)
    _stand("", 1, 0.3, 0)
    _layer("story_roof", "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.0)
    _playsound(CRICKET_SOUND, CRICKETS, 50, 1)
    wait(1.1)
    load_sky_icons()
    _stand("maren", FAR_LEFT, 0.4, 0)
    _stand("tobin", FAR_RIGHT, 0.4, 0)
    wait(0.4)
    local label_before = _GetCancelLabel()
    _SetCancelLabel(LEAVE_LABEL)
    narrate("(Press Escape to climb back down whenever you like.)", "（Escキーで、いつでもはしごを下りられます）")
    climb()
    last_wish()
    line("maren", "Look, the moon is smiling. And those four bright ones in a box with a handle: that's the Lantern. Granny Orla showed me.",
         "見て、お月さまが笑ってる。あの明るい四つの星は、取っ手のついた箱の形。あれが『ランタン』。オーラばあさんが教えてくれたの。")
    line("tobin", "And the three in a row are the Three Buns. I named them myself, just now.",
         "じゃあ、あの一列の三つは『みっつのパン』。いま、ぼくが名前をつけた。")
    local counted = _random(STARS_COUNTED[1], STARS_COUNTED[2])
    line("tobin", ("One, two, three... %d... %d... I always lose count somewhere around there."):format(counted - 1, counted),
         ("ひとつ、ふたつ、みっつ……%d……%d……いつもそのへんで、わからなくなっちゃうんだ。"):format(counted - 1, counted))
    pictures_kept()
    the_barn_below()
    the_two_of_us()
    local wish = the_falling_star()
    if wish then
        SetVar(WISH, wish)
    end
    line("maren", "I won't tell you mine, or it won't come true.", "わたしのお願いはないしょ。言ったらかなわないもの。")
    orla_calls()
    if leaving() then
        narrate("Maren and Tobin climb back down the ladder, one careful rung at a time.",
                "マレンとトビンは、はしごを一段ずつ、そうっと下りていった。")
    end
    _SetCancelLabel(label_before or "")
    _fadesound(CRICKETS, 0, 1.0)
    _stand("", 1, 0.3, 0)
    wait(1.0)
    _stopsound(CRICKETS)
    -- The sky's pictures are the roof's alone: other lines write braces as they stand.
    _ReleaseUserIcon()
    _clear(nil)
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 0.8)
    wait(0.8)
end
