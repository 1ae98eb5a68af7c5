-- A letter from home: Tobin's mother has written up the lane to Granny Orla's yard. Tobin reads it
-- out by the fire, the friends count what they carry and answer her questions, and they write
-- back. The first time, two of her buns come with it, on the parcel shelf. Its scene is the story's
-- (story_letter), and Granny Orla's stage in the yard offers it beside her show.

local MAREN, TOBIN = 10, 20
local FAR_LEFT, FAR_RIGHT = 4, 5
local WEAPON = 7 -- the kind of unit that a weapon is, which is the slot it is worn in
local EVERYTHING = 3 -- `_DAT_GetItemCount`: every entry of the bag
local FOOD = 0x0600 -- the class of an item, its id's high word
local BUN, BUNS_SENT = 0x06000001, 2
local WARM_SCARF = 0x040004C3
-- `DAT_GetSelectItemFlags`: worn and cursed, so that it cannot come off; and made rustproof.
local STUCK, RUSTPROOF = 0x020, 0x200
local CHEST = 2 -- `DAT_GetSelectItemGroup`: the list a selected thing lies in (1 the bag, 3 the shelf)
local ALLOWED = 0

-- The paper, in pixels of the screen's base layout, a little above the middle so that the
-- message window leaves it in view.
local PAPER_SIZE, PAPER_TOP = {520, 340}, 40
-- Choices written on the paper itself: the menu takes its colour while the reply is chosen.
local INK_ON_PAPER = {0xE6, 0x7a, 0x52, 0x36}
local NIGHT_MENU = {0xE6, 0x26, 0x30, 0x4f}

local MUM = {"Tobin's mum", "トビンのお母さん"}

-- Her news from the village, one drawn each time the letter is read, by how likely she is to
-- write about it.
local NEWS = {
    {weight = 3, {"The hens have laid %d eggs this week and one very small one, which I am keeping for luck.",
                  "今週はめんどりが卵を%d個と、とっても小さいのをひとつ産みました。小さいのはお守りにとっておきます。"},
     eggs = true},
    {weight = 2, {"The cat has learnt to open the bread bin. I have learnt to hide the bread in the teapot.",
                  "ねこがパン箱のあけかたを覚えました。お母さんはパンをティーポットにかくすことを覚えました。"}},
    {weight = 1, {"Old Mr Fenner says the lanterns on the hill flickered last night, as if they were trying to remember something.",
                  "フェナーじいさんが、ゆうべ丘のランタンがちらちらしていたって。まるで何かを思い出そうとしてるみたいだったそうよ。"}},
}

-- The answers the friends can write back, by their value; the one sent last is kept in
-- "LetterReply" with the length of the letter it answered.
local REPLIES = {
    {"We're brave and warm and Granny Orla feeds us. Love, Tobin (and Maren)",
     "勇ましく、元気で、ごはんもたっぷり。トビン（とマレン）より"},
    {"Please send more buns. Also we are fine. Love, Tobin",
     "パンをもっと送ってね。ぼくたちは元気です。トビンより"},
    {"Glowing moths and a polite snail say hello! Love, Maren and Tobin",
     "光るガと、ていねいなカタツムリに会ったよ！　マレンとトビンより"},
}

local function line(who, english, japanese)
    _face(who)
    say(words(who == "maren" and "Maren" or "Tobin", who == "maren" and "マレン" or "トビン"),
        words(english, japanese))
end

--- The paper comes out of its envelope into the middle of the screen, a little askew.
local function unfold_the_letter()
    place_centred("letter_paper", "letter", PAPER_SIZE[1], PAPER_TOP, 5)
    -- The paper lies as it was first unfolded, a little askew, every time it is read.
    if not HasVar("LetterTilt") then
        SetVarF("LetterTilt", _frandom(-0.006, 0.006))
    end
    _effect(6, GetVarF("LetterTilt"), 0, 0, 0, 0, 0, "letter", 0, 1000)
    _effect(4, 1, 0, 0, 0, 0, 0, "letter", 0.5, 2)
    -- While the story skips, the paper is simply there.
    if not _IsEffectSkip() then
        wait("letter")
    end
end

--- This time's news from the village.
local function draw_the_news()
    _clearlot()
    for i, news in ipairs(NEWS) do
        _setlot(i, news.weight)
    end
    local drawn = _totallot() > 0 and _getlot() or 1
    local news = NEWS[drawn] or NEWS[1]
    if not news.eggs then
        return news[1]
    end
    local eggs = _random(8, 12)
    return {news[1][1]:format(eggs), news[1][2]:format(eggs)}
end

--- How many things to eat the bag holds, buns, loaves and all, and whether anything in it has
--- gone a little stale: aged stacks show it.
local function food_in_the_bag()
    local count, stale = 0, false
    for position = 1, _DAT_GetItemCount(EVERYTHING) do
        if DAT_SelectItem(position) then
            stale = stale or DAT_GetSelectItemRot() > 0
            if bit.rshift(DAT_GetSelectItemID(), 16) == FOOD then
                count = count + DAT_GetSelectItemStack()
            end
        end
    end
    DAT_UnselectItem()
    return count, stale
end

--- The position in the bag of the weapon that `who` holds, or nil; it stays selected.
local function weapon_of(who)
    for position = 1, _DAT_GetItemCount(EVERYTHING) do
        if DAT_SelectItem(position) and DAT_GetSelectItemOwner() == who and DAT_GetSelectItemType() == WEAPON then
            return position
        end
    end
    return nil
end

--- Tobin asks after her scarf, as his mother always does: worn, in the bag, left in the chest, or
--- not theirs at all.
local function the_scarf()
    -- A search that finds nothing leaves nothing selected, so each begins with a scarf made anew.
    local function look(find)
        _DAT_MakeItem(WARM_SCARF, 1, 0, 0)
        return find()
    end
    local found = look(DAT_FindItem) or look(DAT_FindStorage)
    -- Found, the selection is the scarf itself, in the list it lies in.
    local in_the_chest = DAT_GetSelectItemGroup() == CHEST
    local worn = DAT_HasSelectItem() and found and DAT_GetSelectItemOwner() ~= 0
    DAT_UnselectItem()
    if worn then
        line("tobin", "And I really am wearing a scarf. Well, somebody is.", "それに、マフラーもちゃんと巻いてるよ。……だれかがね。")
    elseif in_the_chest then
        line("tobin", "The warm scarf is in Granny Orla's chest. That counts, doesn't it?", "あったかいマフラーはオーラばあさんの箱の中。それでいいよね？")
    elseif found then
        line("tobin", "The warm scarf is in the bag. That counts, doesn't it?", "あったかいマフラーはかばんの中。それでいいよね？")
    else
        line("tobin", "...We'd better not mention the scarf.", "……マフラーのことは、書かないでおこう。")
    end
end

--- A name of the item lists as a line of the story writes it: without the icon it begins with.
local function plain_name(name)
    return (name:gsub("^{%x+}", ""))
end

--- What the first of the two who wears anything has on, as its whole name, with how much room it
--- has left for charms and how often it has been made better.
local function what_we_wear()
    for _, who in ipairs({MAREN, TOBIN}) do
        if weapon_of(who) then
            local long, short = plain_name(_DAT_GetSelectItemLongName()), plain_name(_DAT_GetSelectItemShortName())
            local room = _DAT_GetSelectItemAppendsLimit(QuietNaN) - DAT_GetSelectItemAppends()
            local better = DAT_GetSelectItemLevel()
            local flags = DAT_GetSelectItemFlags()
            DAT_UnselectItem()
            local whole = long ~= short and words((': its whole name is "%s"'):format(long), ("。正式な名前は「%s」"):format(long)) or ""
            local times = better == 1 and "once" or ("%d times"):format(better)
            local made = better > 0 and words((", and it's been made better %s"):format(times), ("、%d回きたえてある"):format(better))
                or words(", and nobody has made it better yet", "、まだ一度もきたえていない")
            line(who == MAREN and "maren" or "tobin",
                 ("Tell her about my %s%s. It has room for %d more %s%s."):format(short, whole, room, room == 1 and "charm" or "charms", made),
                 ("%sの%sのことも書いて%s。お守りはあと%dこつけられて%sの。"):format(who == MAREN and "わたし" or "ぼく", short, whole, room, made))
            if bit.band(flags, STUCK) ~= 0 then
                line("maren", "...But don't tell her it won't come off. She'd only worry.",
                     "……でも、手からはなれないことは書かないで。心配するから。")
            elseif bit.band(flags, RUSTPROOF) ~= 0 then
                line("maren", "And that it never rusts, however wet the hollow gets.",
                     "それに、洞がどんなにしめっていても、さびないって。")
            end
            return
        end
    end
    DAT_UnselectItem()
end

--- What they left at home in the yard: the first thing in Granny Orla's chest, and the first
--- parcel on her shelf.
local function left_in_the_yard()
    local chest = DAT_SelectStorage(1) and plain_name(_DAT_GetSelectItemLongName())
    local parcel = DAT_SelectDelivery(1) and plain_name(_DAT_GetSelectItemShortName())
    DAT_UnselectItem()
    if chest then
        line("maren", ("And that we've left the %s safe in Granny Orla's chest."):format(chest),
             ("それから、%sはオーラばあさんの箱にちゃんとしまってあるって。"):format(chest))
    end
    if parcel then
        line("tobin", ("And that her last parcel (%s) is still on the shelf. Oops."):format(parcel),
             ("それと、この前の小包（%s）が、まだ棚にあるって。……あっ。"):format(parcel))
    end
end

--- Puts her buns on the parcel shelf: onto those waiting there already, as far as they stack,
--- else as a parcel of their own. Answers their name, or nil when the shelf had no room.
local function shelve_the_buns()
    _DAT_MakeItem(BUN, BUNS_SENT, 0, 0)
    if DAT_FindDelivery() then
        local stack = DAT_GetSelectItemStack()
        if stack + BUNS_SENT <= _DAT_GetSelectItemStackLimit(QuietNaN) then
            DAT_SetSelectItemStack(stack + BUNS_SENT)
            DAT_UnselectItem()
            return DAT_ToName(BUN)
        end
    end
    _DAT_MakeItem(BUN, BUNS_SENT, 0, 0)
    if DAT_CanAddDelivery() ~= ALLOWED then
        DAT_UnselectItem()
        return nil
    end
    DAT_AddDelivery()
    DAT_UnselectItem()
    milestone()
    -- The name as a line of the story shows it: the lists' names begin with their icon.
    return DAT_ToName(BUN)
end

--- Tobin reads his mother's letter out; answers how many letters long it is.
local function read_the_letter()
    local length = 0
    local function mum(english, japanese)
        length = length + _GetMsgLength(words(english, japanese), true)
        _face("")
        say(words(unpack(MUM)), words(english, japanese))
    end
    mum("Dear Tobin, I hope you are wearing your scarf. Granny Orla says you and Maren have gone down the old well after the Heart Flame. Well! Be brave, and be home for supper when it is found.",
        "トビンへ。マフラーはちゃんと巻いていますか。オーラばあさんから、マレンといっしょに心の炎をさがしに古井戸へ下りたと聞きました。まあ！　勇ましくね。そして見つかったら、夕ごはんまでに帰ってくるのよ。")
    mum(unpack(draw_the_news()))
    mum("Tell me: how much have you grown? And is Maren still carrying that lantern staff of hers? Write back soon. Love, Mum",
        "教えてちょうだい。どのくらい大きくなった？　マレンはまだあのランタンの杖を持っているの？　すぐにお返事をね。お母さんより")
    return length
end

--- The friends answer her questions from what they can see about them.
--- How long her letter is, against the one they answered last (kept with the reply).
local function how_long(length)
    local last = HasVar("LetterReply") and _GetVarB2nd("LetterReply") or nil
    if not last then
        line("tobin", ("%d letters! That's the longest letter Mum has ever written."):format(length),
             ("%d文字も！　お母さんがこんなに長い手紙を書いたの、はじめてだよ。"):format(length))
    elseif length > last then
        line("tobin", ("%d letters, %d more than last time! She must have had a lot of news."):format(length, length - last),
             ("%d文字。この前より%d文字も多い！　きっとニュースがたくさんあったんだ。"):format(length, length - last))
    elseif length < last then
        line("tobin", ("%d letters, %d fewer than last time. The hens must have been quiet."):format(length, last - length),
             ("%d文字。この前より%d文字少ない。めんどりがおとなしかったのかな。"):format(length, last - length))
    else
        line("tobin", ("%d letters, exactly as many as last time. Mum is very regular."):format(length),
             ("%d文字。この前とぴったり同じ。お母さんはきちょうめんなんだ。"):format(length))
    end
end

local function answer_her_questions(length)
    how_long(length)
    local level = BTL_GetPlayerLevel()
    line("tobin", ("We've grown lots. We're level %d now! ...Is that how you measure growing?"):format(level),
         ("すごく大きくなったよ。いまレベル%dなんだ！　……大きくなるって、そうやって数えるのかな？"):format(level))
    local staff = _DAT_GetEquipName(MAREN, WEAPON, true, false)
    if staff then
        line("maren", ("Tell her yes: I've got my %s right here."):format(staff),
             ("そうだって書いて。%sなら、ちゃんとここにあるよ。"):format(staff))
    else
        line("maren", "Tell her my hands are free for now. A lantern staff would be nice, though.",
             "いまは手ぶらだって書いて。ランタンの杖があったらいいんだけどね。")
    end
    what_we_wear()
    the_scarf()
    left_in_the_yard()
    local food, stale = food_in_the_bag()
    local room = DAT_GetItemLimit() - _DAT_GetItemCount(EVERYTHING)
    if food > 0 then
        line("tobin", ("And we've got %d things to eat in the bag, and room for %d more things. Mums always ask about that."):format(food, room),
             ("それから、かばんには食べものが%d個。まだ%d個入るよ。お母さんはかならずそれを聞くんだから。"):format(food, room))
        if stale then
            line("maren", "Some of it is getting a bit old, though. Let's eat that first.", "ちょっと古くなってきたのもあるけどね。そっちから先に食べよう。")
        end
    else
        line("tobin", "There's nothing to eat in the bag at all. ...Let's not write that part. Mums always ask about that.",
             "かばんに食べものがひとつもない。……そこは書かないでおこう。お母さんはかならずそれを聞くんだから。")
    end
end

--- The reply, chosen on a menu the colour of the paper; answers the chosen reply's value.
local function write_back()
    -- The friends choose their answer themselves, even while the story skips.
    InterruptSkip()
    _SetMenuColor(unpack(INK_ON_PAPER))
    _newmenu(0)
    local last = _GetVarB1st("LetterReply")
    for i, reply in ipairs(REPLIES) do
        _param((i == last and "!" or "") .. words(unpack(reply)), i, "")
    end
    _select(0, false, -1, unpack({}, 1, 16))
    next_frame()
    _clearmenu()
    _SetMenuColor(unpack(NIGHT_MENU))
    return REPLIES[GetVar("Code")] and GetVar("Code") or 1
end

function story.letter()
    _stand("maren", FAR_LEFT, 0.4, 0)
    _stand("tobin", FAR_RIGHT, 0.4, 0)
    wait(0.4)
    local first_time = not HasVar("LetterReply")
    line("tobin", "A letter for me, on Granny Orla's stage! That's Mum's writing. She always draws a bun on the corner.",
         "オーラばあさんの舞台に、ぼくあての手紙！　お母さんの字だ。いつも角にパンの絵をかくんだよ。")
    unfold_the_letter()
    -- Her pages wait for the reader at the window's corner, where a letter is signed.
    _SetEnterCursor(true, false, false)
    local length = read_the_letter()
    _SetEnterCursor(true, true, false)
    answer_her_questions(length)
    narrate("Tobin licks his pencil. What shall they write back?", "トビンは鉛筆の先をなめた。なんて返事を書こう？")
    local reply = write_back()
    _SetVarB("LetterReply", reply, length)
    -- What they wrote is kept in the backlog with what they read.
    _RecordLog(words(unpack(REPLIES[reply])), words("Tobin's reply", "トビンの返事"), "", "")
    _effect(4, 0, 0, 0, 0, 0, 0, "letter", 0.4, 1)
    if first_time then
        local buns = shelve_the_buns()
        if buns then
            line("maren", ("And the letter came with a parcel on the shelf: %s × 2, fresh from her oven! That makes %d parcels waiting there."):format(buns, DAT_GetDeliveryCount()),
                 ("それに、手紙には小包がついてたよ。棚に%sがふたつ！　これで棚の小包は%dこだね。"):format(buns, DAT_GetDeliveryCount()))
        end
    else
        line("maren", "No buns this time. She must think we've still got plenty.",
             "今回はパンはなしか。まだたくさんあると思ってるんだね。")
    end
    _effect(10, 0, 0, 0, 0, 0, 0, "letter", 0, 1000)
    wait("letter")
    _stand("", 1, 0.3, 0)
    wait(0.3)
    -- The yard behind the letter is what a save made now shows.
    _snapshot_for_save(false)
end
