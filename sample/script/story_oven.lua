-- Granny Orla's oven, behind her stage: she warms every bit of food in the bag and on the parcel
-- shelf until it is as good as new and hands what waited on the shelf over into the bag; she puts
-- the glow moss away in the chest; once a game she bakes one bun into a honey loaf for the chest
-- (or, when the chest is full, for the shelf); and she oils Tobin's sword so that it never rusts. Its scene is the story's
-- (story_oven), and Granny Orla's stage in the yard offers it.

local TOBIN = 20
local FAR_LEFT, FAR_RIGHT = 4, 5
local WEAPON = 7 -- the kind of unit that a weapon is
local FOOD = 0x0600 -- the class of an item, its id's high word
local EVERYTHING = 3 -- `_DAT_GetItemCount`: every entry of the bag
local BUN, HONEY_LOAF = 0x06000001, 0x06000002
local RUSTPROOF = 0x200 -- `DAT_GetSelectItemFlags`
local ALLOWED = 0
local BAG = 1 -- `DAT_GetSelectItemGroup`: the bag (3 the shelf)

-- The oven's picture, in pixels of the screen's base layout: between the two, above the window.
local OVEN_WIDTH, OVEN_TOP = 400, 110

-- The honey loaf is baked once a game.
local LOAF_BAKED = "OvenLoafBaked"

local line = spoken

local function is_food(id)
    return math.floor(id / 0x10000) == FOOD
end

--- Warms one entry of food, the one selected: answers whether it had aged.
local function warm_selected()
    local aged = DAT_GetSelectItemRot() > 0
    DAT_SetSelectItemRot(0)
    return aged
end

--- The oven's warmth: every piece of food of the bag and the shelf comes out fresh, and what was
--- waiting on the shelf goes into the bag while it has room.
local function warm_the_food()
    local aged, handed = 0, 0
    for position = 1, _DAT_GetItemCount(EVERYTHING) do
        if DAT_SelectItem(position) and is_food(DAT_GetSelectItemID()) and warm_selected() then
            aged = aged + 1
        end
    end
    local position = 1
    while DAT_SelectDelivery(position) do
        local moved = false
        if is_food(DAT_GetSelectItemID()) then
            aged = aged + (warm_selected() and 1 or 0)
            moved = DAT_CanAddItem() == ALLOWED and DAT_AddItem()
            handed = handed + (moved and 1 or 0)
        end
        -- A parcel taken leaves the next one at its place.
        position = moved and position or position + 1
    end
    DAT_UnselectItem()
    if aged == 0 then
        line("orla", "Nothing stale in your bag or on my shelf. I'll warm it all through anyway: warm food is kinder.",
             "かばんにも棚にも、古くなったものはないね。でも、ぜんぶあたためておくよ。あたたかい食べ物はやさしいからね。")
    elseif aged == 1 then
        line("orla", "One thing had gone a little tired. A minute by the oven and it's as good as new.",
             "ひとつ、ちょっとくたびれてたね。かまどのそばで少しあたためれば、できたてとおんなじさ。")
    else
        line("orla", ("%d things had gone a little tired. A minute by the oven and they're as good as new."):format(aged),
             ("%d個、ちょっとくたびれてたね。かまどのそばで少しあたためれば、できたてとおんなじさ。"):format(aged))
    end
    if handed > 0 then
        line("orla", "And what was waiting on my parcel shelf goes in your bag, still warm.",
             "それから、小包の棚で待ってた食べ物は、あたたかいうちにかばんへ入れておいたよ。")
    end
end

--- The first bun of the bag, else of the shelf, selected; false when there is none.
local function select_a_bun()
    for _, list in ipairs({{DAT_SelectItem, _DAT_GetItemCount(EVERYTHING)}, {DAT_SelectDelivery, DAT_GetDeliveryCount()}}) do
        for position = 1, list[2] do
            if list[1](position) and DAT_GetSelectItemID() == BUN then
                return true
            end
        end
    end
    DAT_UnselectItem()
    return false
end

--- Once a game, one bun of the bag (or the shelf) goes into the oven and comes out a honey loaf,
--- which cools in the chest, or on the shelf when the chest is full.
--- Whatever of the bag belongs in the chest (the glow moss, which keeps its light best in the dark)
--- goes there at once, all of it, while the chest has room; the rest stays as it is worn.
local BELONGS_IN_THE_CHEST = 1 -- `DAT_AllStorage`: the things flagged to be kept in the chest
local function put_away_the_moss()
    local moss = _DAT_GetItemCount(BELONGS_IN_THE_CHEST)
    if DAT_CanAllStorage(BELONGS_IN_THE_CHEST) ~= ALLOWED then
        if moss > 0 then
            line("orla", "That glow moss wants a dark, cool place, but the chest is full. Mind it doesn't fade in the bag.",
                 "そのひかりゴケは暗くてすずしいところが好きなんだけど、しまい箱がいっぱいだね。かばんの中で光が消えないように気をつけて。")
        end
        return
    end
    DAT_AllStorage(BELONGS_IN_THE_CHEST)
    if moss > 0 then
        line("orla", "And that glow moss goes in the chest, where it's dark and cool. It keeps its light much longer there.",
             "それから、そのひかりゴケはしまい箱へ。暗くてすずしいから、光がずっと長もちするよ。")
    end
end

local function bake_a_loaf()
    if HasVar(LOAF_BAKED) then
        line("tobin", "No honey loaf today? ...Granny Orla says the oven only does that once in a long while.",
             "きょうははちみつパンはなし？……オーラばあさんが、あれはめったに焼けないんだって。")
        return
    end
    if not select_a_bun() then
        line("orla", "Bring me a bun some day, and I'll show you what my oven does with it.",
             "いつかパンをひとつ持っておいで。このかまどがどうするか、見せてあげるよ。")
        return
    end
    if DAT_CanEraseItem() ~= ALLOWED then
        DAT_UnselectItem()
        return
    end
    -- Where the bun lies, to take it once the loaf has found a place (making it lets go of the
    -- bun's entry).
    local group, position = DAT_GetSelectItemGroup(), DAT_GetSelectItemIndex()
    _DAT_MakeItem(HONEY_LOAF, _DAT_GetSelectItemStackInit(HONEY_LOAF), 0, 0)
    local to_chest, to_shelf = DAT_CanAddStorage() == ALLOWED, DAT_CanAddDelivery() == ALLOWED
    if not to_chest and not to_shelf then
        DAT_UnselectItem()
        line("orla", "My chest and my shelf are both full, dears. Make some room, and I'll bake you something.",
             "箱も棚もいっぱいだよ。少しあけておくれ。そしたら何か焼いてあげよう。")
        return
    end
    -- The bun goes into the oven first.
    local found
    if group == BAG then
        found = DAT_SelectItem(position)
    else
        found = DAT_SelectDelivery(position)
    end
    if not found or DAT_GetSelectItemID() ~= BUN then
        DAT_UnselectItem()
        return
    end
    DAT_EraseItem()
    _DAT_MakeItem(HONEY_LOAF, _DAT_GetSelectItemStackInit(HONEY_LOAF), 0, 0)
    if to_chest then
        DAT_AddStorage()
    else
        DAT_AddDelivery()
    end
    DAT_UnselectItem()
    SetVar(LOAF_BAKED, 1)
    milestone()
    narrate("Granny Orla pops one bun into the oven. Out comes a honey loaf, shining and sweet.",
            "オーラばあさんがパンをひとつかまどに入れると、つやつやで甘いはちみつパンになって出てきた。")
    local others = DAT_GetStorageCount() - 1
    if to_chest and others == 0 then
        line("orla", "It's cooling in my chest, all by itself for now.", "箱の中で冷ましておくよ。いまはそれひとつきりだけどね。")
    elseif to_chest then
        line("orla", ("It's cooling in my chest, with the %d other things you keep there."):format(others),
             ("箱の中で冷ましておくよ。ほかにあずけてある%d個といっしょにね。"):format(others))
    else
        line("orla", "My chest is full, so it's cooling on the parcel shelf.", "箱がいっぱいだから、小包の棚で冷ましておくよ。")
    end
end

--- Tobin's weapon in the bag: selected, with its position; nil when he holds none.
local function tobins_weapon()
    for position = 1, _DAT_GetItemCount(EVERYTHING) do
        if DAT_SelectItem(position) and DAT_GetSelectItemOwner() == TOBIN and DAT_GetSelectItemType() == WEAPON then
            return position
        end
    end
    DAT_UnselectItem()
    return nil
end

--- Granny Orla takes Tobin's weapon off him, rubs it with her oil so that it never rusts, and
--- hands it back.
local function oil_the_sword()
    if not tobins_weapon() then
        line("orla", "No sword today, Tobin? Then there's nothing for my oil.", "きょうは剣がないのかい、トビン？　じゃあ油の出番はないね。")
        return
    end
    local name = (_DAT_GetSelectItemShortName():gsub("^{%x+}", ""))
    local flags = DAT_GetSelectItemFlags()
    if bit.band(flags, RUSTPROOF) ~= 0 then
        DAT_UnselectItem()
        line("tobin", ("My %s still shines from last time. Not a speck of rust!"):format(name),
             ("ぼくの%sは、この前のままぴかぴか。さびひとつないよ！"):format(name))
        return
    end
    if DAT_CanUnequip() ~= ALLOWED then
        DAT_UnselectItem()
        line("orla", ("That %s won't leave your hand, Tobin. My oil can't help with that, I'm afraid."):format(name),
             ("その%sは手からはなれないんだね、トビン。わたしの油でも、それはどうにもならないよ。"):format(name))
        return
    end
    DAT_Unequip()
    DAT_SetSelectItemFlags(bit.bor(flags, RUSTPROOF))
    if DAT_CanEquip(TOBIN) == ALLOWED then
        DAT_Equip(TOBIN)
    end
    DAT_UnselectItem()
    line("orla", ("Hand me that %s, Tobin. A rub of my walnut oil... there. It will never rust now, however wet the hollow gets."):format(name),
         ("その%sをかしてごらん、トビン。くるみ油をひとぬり……はい。これで、洞がどんなにしめっていても、もうさびないよ。"):format(name))
    line("tobin", "It smells like pancakes!", "ホットケーキのにおいがする！")
end

--- The oven glows into view between the two, above the message window.
local function light_the_oven()
    place_centred("story_oven", "oven", OVEN_WIDTH, OVEN_TOP, 3)
    _effect(4, 1, 0, 0, 0, 0, 0, "oven", 0.5, 2)
    if not _IsEffectSkip() then
        wait("oven")
    end
end

function story.oven()
    _stand("maren", FAR_LEFT, 0.4, 0)
    _stand("tobin", FAR_RIGHT, 0.4, 0)
    light_the_oven()
    narrate("Behind the stage, Granny Orla's clay oven glows. She waves the friends over to its warmth.",
            "舞台のうしろで、オーラばあさんの土のかまどが赤く光っている。ばあさんが、ふたりをあたたかいそばへ手まねきした。")
    line("maren", "Mm, it smells of bread and walnuts.", "んー、パンとくるみのにおい。")
    warm_the_food()
    put_away_the_moss()
    bake_a_loaf()
    oil_the_sword()
    line("maren", "Thank you, Granny Orla!", "ありがとう、オーラばあさん！")
    _effect(4, 0, 0, 0, 0, 0, 0, "oven", 0.3, 2)
    _stand("", 1, 0.3, 0)
    wait(0.4)
    _clear("oven")
end
