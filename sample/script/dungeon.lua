-- The two dungeons under the old well: the Mossy Hollow, three floors down to the hollow's heart,
-- and below it the Ember Vault, whose last floor is the Cinder Owl's nest. Each floor is one
-- battle, and the stairs lead from one to the next. Its scenes become labels of the script that
-- includes it ("dungeon_" and the scene's name).

dungeon = {}
--- What a scene needs of the variables, by the scene's name (see `script` in library.lua).
dungeon_checks = {}

local DUNGEON_MUSIC = 4
local STORY_MUSIC = 2

-- How a battle ended, as `BTL_GetLatestResult` answers; 0 while it goes on.
local ESCAPED, WENT_OUT, LOST, NEXT_FLOOR = 1, 2, 3, 4

-- The flag of `_BTL_AddAnyUnit` that makes the unit a boss.
local AS_BOSS = 1

-- Acorn-cap tea, which shrinks its drinker, the whisking feather, which sends the creature ahead
-- off elsewhere on the floor, and the looking glass, which tells what a thing not yet known is.
local ACORN_TEA, WHISKING_FEATHER, LOOKING_GLASS = 0x06100C00, 0x06200C00, 0x06200008

--- The dungeons by their number in "Dungeon". `waiting` lists, by floor, the creatures that
--- are already about in the room that the party comes down into: on the hollow's second floor a
--- burrower and a capling, on its third a pebblet and a dewsnail; on the vault's first floor a
--- scurry. `digger` is a waiting creature that has found something to wear, by floor: the
--- vault's scurry drags an ember staff twice its size about, and drops it when it is sent home.
--- `rubble`, by floor, is the fallen brick that lies about the rooms. The hoard's `finds` lie
--- beside the party as it comes down, besides its share of the floor's things.
local places = {
    {picture = "dungeon_hollow", first_floor = 1001, floors = 3,
     cleared = "dungeon_cleared",
     waiting = {[2] = {150, 130}, [3] = {170, 220}},
     -- Played alone, the hollow has no yard to shop in: the glimmoths' old hoard lies at the
     -- foot of its last stair instead, once a descent, and among it a cup of acorn-cap tea, a
     -- whisking feather and an old looking glass to tell what the rest of it is.
     hoard = {floor = 3, alone_only = true, finds = {ACORN_TEA, WHISKING_FEATHER, LOOKING_GLASS}}},
    {picture = "dungeon_vault", first_floor = 2001, floors = 3,
     cleared = "story_ending",
     boss = {unit = 210, level = 3, chick = {unit = 410, level = 1}},
     waiting = {[1] = {370}},
     digger = {[1] = {unit = 370, item = 0x02400002}},
     -- A heap of brick for every thirty free cells of a room, and now and then a bramble.
     rubble = {[2] = {3.5, {1016, 3}, {1015, 1}}}},
}
local HOLLOW, VAULT = 1, 2

--- How long a floor's name stands on its picture before the floor itself comes.
local FLOOR_CARD_SECONDS = 1.2

-- The commands of the battle and the devices as `_BTL_GetInputKeyText` names them.
local MAP_VIEW_KEY, NEXT_MEMBER_KEY, KEYBOARD, PAD = 6, 15, 2, 3

--- The key or the pad's button bound to a command, as the player has set it; nil when none is.
local function bound(command, device)
    return _BTL_GetInputKeyText(command, device, true, false)
end

--- The end of a line of a card. A save slot joins a card's lines into one, so in English a space
--- that the window does not show keeps the words apart there.
local function line_end()
    return words(" \n", "\n")
end

--- What the first floor's card reminds the friends of on the way down: what shows the grid and
--- turns in place, and what changes the leader, by the keys and the pad as the player has bound
--- them; and how the mouse walks, strikes, opens the menu, lets a turn pass and shows the grid.
local function key_hint()
    local map, lead = bound(MAP_VIEW_KEY, KEYBOARD), bound(NEXT_MEMBER_KEY, KEYBOARD)
    if not map or not lead then
        return nil
    end
    local pad_map, pad_lead = bound(MAP_VIEW_KEY, PAD), bound(NEXT_MEMBER_KEY, PAD)
    -- Japanese tells of the lead on the last line, where it has the room.
    local keys, lead_ja
    if pad_map and pad_lead then
        keys = words(("(Hold %s or pad %s for the grid; a direction turns. %s or pad %s swaps the lead.)"):format(map, pad_map, lead, pad_lead),
                     ("（%s・パッド%s長押しでマス目、方向キーで向き変え）"):format(map, pad_map))
        lead_ja = ("%s・パッド%sで先頭交代"):format(lead, pad_lead)
    else
        keys = words(("(Hold %s for the grid; a direction turns. %s lets the other friend lead.)"):format(map, lead),
                     ("（%s長押しでマス目、方向キーで向き変え）"):format(map))
        lead_ja = ("%sで先頭交代"):format(lead)
    end
    local mouse = words("(Mouse: hold the left button to walk, click a foe, right-click for the menu.)",
                        "（左ボタン長押しで歩き、敵をクリックで攻撃、右クリックでメニュー）")
    local more = words("(Click the leader to wait a turn; hold the side button for the grid.)",
                       ("（%s、先頭クリックで待機、サイドボタンでマス目）"):format(lead_ja))
    -- Three lines, each short enough for one line of the window under the floor's name.
    local hint = "[8fc7e8]%s[]" .. line_end() .. "[8fc7e8]%s[]" .. line_end() .. "[8fc7e8]%s[]"
    return hint:format(keys, mouse, more)
end

--- The floor's name as its card and a save made there show it: its dungeon's name (in the
--- player's language, from the floors' table), its number, and the level its creatures come at,
--- named as theirs so that nobody takes it for the party's; short enough for a save slot's title
--- line.
local function floor_title(id)
    local name, number, level = _BTL_GetFloorNameEx(id), _BTL_GetFloorNo(id), _BTL_GetFloorLevel(id)
    return words(("%s, floor %d (foes Lv %d)"):format(name, number, level),
                 ("%s 地下%d階（敵Lv%d）"):format(name, number, level))
end

--- What the card of the hoard's floor says.
local function hoard_line()
    return words("[f6c453]Something glints at the foot of the stair: the glimmoths' old hoard![]",
                 "[f6c453]階段の下で何かがきらりと光った。ヒカリガたちの古い宝の山だ！[]")
end

--- The hoard lies round the party as it comes down: for each of the friends a share of what
--- the floor's creatures and rooms may hold, and nothing that belongs to the dungeon alone.
local function lay_hoard()
    _BTL_AddRewardItem(BTL_GetPlayerX(), BTL_GetPlayerZ(), BTL_GetPlayerDir(), 0, 0, true)
end

--- Lays each of the things of `ids` on a free cell beside the party, the nearest first.
local function lay_finds(ids)
    local x, z = BTL_GetPlayerX(), BTL_GetPlayerZ()
    local ways = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1},
                  {2, 0}, {0, 2}, {-2, 0}, {0, -2}}
    local next_way = 1
    for _, id in ipairs(ids or {}) do
        if _DAT_MakeItem(id, 1, 0, 0) then
            while next_way <= #ways do
                local way = ways[next_way]
                next_way = next_way + 1
                if _BTL_AddSelectItem(x + way[1], z + way[2]) then
                    break
                end
            end
            DAT_UnselectItem()
        end
    end
end

--- Shows the floor's name on the dungeon's picture for a moment: what a save made on the floor
--- shows in the load screen, as its picture and its line. Then clears the way for the battle.
local function floor_card(place, title, hint)
    _face("")
    _layer(place.picture, "BG", 255, 255, 255, 255, 0, -1, -1)
    _name("*")
    _text(title)
    if hint then
        _text(line_end() .. hint)
    end
    _page(-1, false, FLOOR_CARD_SECONDS)
    next_frame()
    _clear(nil)
end

--- Builds the floor that is chosen (`first`, the dungeon's first floor, or else the one that the
--- stairs lead to) and puts the party and all the floor holds on it, with the `rubble` that the
--- floor has besides. A boss's nest has no traps, and so no stairs: the way out is past her.
local function set_up_floor(first, nest, rubble)
    _BTL_Initialize(false)
    if first then
        _BTL_InitFloor(first, 0, 0, false)
    end
    _BTL_LoadStratum(false)
    -- The battle draws a room for the party to start in.
    _BTL_SetPlayer(QuietNaN, QuietNaN, -1)
    BTL_AddInitialStop()
    if rubble then
        BTL_AddInitialStopSp(rubble)
    end
    _BTL_AddInitialEnemy(0, QuietNaN)
    if not nest then
        _BTL_AddInitialTrap(false, 0, 0, 0)
    end
    BTL_AddInitialItem()
    BTL_OnInitializedFloor()
    BTL_Initialized()
end

--- The Owl's nest is one plain hall. Fallen stone fills its corners and lies in four heaps in it,
--- so that the hall is an eight-sided nest with something to fight around, and keep out of her
--- gale behind. Cells count from the hall's north-west corner; a negative one from its far side.
local NEST_STONE = 1016
local NEST_STONES = {
    {0, 0}, {1, 0}, {0, 1}, {-1, 0}, {-2, 0}, {-1, 1},
    {0, -1}, {1, -1}, {0, -2}, {-1, -1}, {-2, -1}, {-1, -2},
    {4, 2}, {-5, 2}, {4, -3}, {-5, -3},
}

local function heap_nest_stones()
    local width, depth = BTL_GetRoomSizeX(), BTL_GetRoomSizeZ()
    for _, at in ipairs(NEST_STONES) do
        local x = at[1] < 0 and width + at[1] or at[1]
        local z = at[2] < 0 and depth + at[2] or at[2]
        -- A cell that the party already stands on keeps it.
        _BTL_AddAnyUnit(NEST_STONE, x, z, 0, 1, 0, 0, 0)
    end
end

--- The boss waits on the far side of her nest from where the party comes in, facing the way
--- it comes, her chick, when she has one, beside her.
local function add_boss(boss)
    -- Her look is built before she comes, so that she appears without a stall.
    BTL_PreLoad(boss.unit)
    local x, z = BTL_GetPlayerX(), BTL_GetPlayerZ()
    for _, reach in ipairs({4, 3, 2}) do
        for _, way in ipairs({{0, -reach}, {0, reach}, {reach, 0}, {-reach, 0}}) do
            local bx, bz = x + way[1], z + way[2]
            local facing = math.max(_Btl_GetOppositeDir(bx, bz, boss.unit), 0)
            if _BTL_AddAnyUnit(boss.unit, bx, bz, facing, boss.level, AS_BOSS, 0, 0) ~= 0 then
                if boss.chick then
                    local chick_facing = math.max(_Btl_GetOppositeDir(bx + 2, bz, boss.chick.unit), 0)
                    _BTL_AddAnyUnit(boss.chick.unit, bx + 2, bz, chick_facing, boss.chick.level, 0, 0, 0)
                end
                return true
            end
        end
    end
    return false
end

--- The thing that a digger holds, made for the floor it was found on, as one found there would
--- be; the creature keeps it until it is sent home. Nothing when the thing cannot be made.
local function give_to_digger(serial, item, floor_id)
    if not _DAT_MakeItem(item, 1, 0, 0) then
        return
    end
    DAT_SetSelectEquopmentAutoLF(floor_id)
    if not _BTL_CarryEnemy(serial) then
        DAT_UnselectItem()
    end
end

--- The creatures that wait on the floor come a few steps from the party, each where there is
--- room, at the floor's own level. The digger among them, if any, holds what it dug up.
local function add_waiting(units, digger, floor_id)
    local x, z = BTL_GetPlayerX(), BTL_GetPlayerZ()
    for _, unit in ipairs(units or {}) do
        BTL_PreLoad(unit)
        local placed = 0
        for _, reach in ipairs({3, 2, 4}) do
            for _, way in ipairs({{reach, 0}, {0, reach}, {-reach, 0}, {0, -reach},
                                  {reach, reach}, {-reach, reach}, {reach, -reach}, {-reach, -reach}}) do
                if placed == 0 then
                    placed = _BTL_AddAnyUnit(unit, x + way[1], z + way[2], -1, QuietNaN, 0, 0, 0)
                end
            end
        end
        if placed ~= 0 and digger and digger.unit == unit then
            give_to_digger(placed, digger.item, floor_id)
            digger = nil
        end
    end
end

--- Plays the floor that is set up until its battle has a result, and answers it. The script
--- waits while the battle runs; the stairs end it, or on the nest the boss's fall, which the
--- battle's victory waits for (battle.lua).
local function play_floor()
    BTL_SetLatestResult(0)
    _BTL_StoreMusicNo(DUNGEON_MUSIC)
    _playmusic(DUNGEON_MUSIC, 2, 80)
    BTL_SetVisible(true)
    _BTL_Run()
    wait_until(function()
        return BTL_GetLatestResult() > 0
    end)
    return BTL_GetLatestResult()
end

--- Back at Granny Orla's yard, with nothing of the dungeon left on the screen.
--- Ends the battle; the story goes on over `picture`, the yard's unless another is given.
local function leave_dungeon(picture)
    SetVar("DungeonFloor", 0)
    _BTL_Release()
    _stopmusic()
    _clear(nil)
    _layer(picture or YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
end

--- Started by the command line's "dungeon", the hollow stands alone: a defeat offers to go down
--- again, and leaving it goes to the title.
local function alone()
    return GetVar("HollowAlone") == 1
end

--- Goes down `number`'s floors from `floor`; with `restored`, that floor's battle is the one that
--- a load has just brought back. Jumps to what follows when the party leaves.
local function descend(number, floor, restored)
    local place = places[number]
    SetVar("Dungeon", number)
    while true do
        SetVar("DungeonFloor", floor)
        local nest = place.boss ~= nil and floor == place.floors
        if not restored then
            -- A save made on this floor comes back to it, and shows the floor's card.
            local floor_id = place.first_floor + floor - 1
            local title = floor_title(floor_id)
            local hoard = place.hoard and place.hoard.floor == floor and
                              (alone() or not place.hoard.alone_only)
            floor_card(place, title, floor == 1 and key_hint() or hoard and hoard_line())
            _save(title, "dungeon_resume", false)
            set_up_floor(floor == 1 and place.first_floor, nest, place.rubble and place.rubble[floor])
            add_waiting(place.waiting and place.waiting[floor], place.digger and place.digger[floor],
                        floor_id)
            if hoard then
                lay_hoard()
                lay_finds(place.hoard.finds)
            end
            if nest then
                heap_nest_stones()
                add_boss(place.boss)
            end
        end
        if nest then
            -- The nest is won when the boss has fallen. A saved battle does not keep the wish,
            -- so a restored nest makes it again.
            _BTL_ReserveWinEvent()
        end
        restored = false
        local result = play_floor()
        if result ~= NEXT_FLOOR then
            jump(result == LOST and "dungeon_lost" or "dungeon_outside")
        elseif floor == place.floors or not _BTL_NextFloor(false, false, false, false) then
            jump(place.cleared)
        end
        floor = floor + 1
    end
end

--- Starts a descent from the first floor.
local function go_down(number)
    -- Every descent draws new seed words, so that each floor is laid out its own way, and the
    -- game's seed decides them.
    BTL_ResetGameData()
    _BTL_ResetStatus(false)
    SetVar("SentHome", 0)
    bring_companions()
    descend(number, 1, false)
end

function dungeon.hollow()
    go_down(HOLLOW)
end

function dungeon.vault()
    go_down(VAULT)
end

--- A save names its dungeon and floor by number. One that names a dungeon or a floor that the
--- game has not, whatever wrote it, is no place to come back to.
function dungeon_checks.resume()
    local place, floor = places[GetVar("Dungeon")], GetVar("DungeonFloor")
    return place ~= nil and floor >= 1 and floor <= place.floors
end

-- A load of a save made on a floor: the battle comes back as it was saved.
function dungeon.resume()
    _clear(nil)
    if BTL_RestoreData() then
        -- The script waits for a battle's set-up to be declared done, a restored one's too.
        BTL_Initialized()
        descend(GetVar("Dungeon"), GetVar("DungeonFloor"), true)
    end
    -- A battle that cannot come back starts its floor again.
    descend(GetVar("Dungeon"), GetVar("DungeonFloor"), false)
end

--- In the dark of the Ember Vault the glimmoths follow the friends' fights: every few creatures
--- sent home in a descent, they gather the sparks for Granny Orla's jar as DP, more the higher
--- the floor's level, and their glow gives the friends back some MP. Ids from this one on are
--- the floors' objects and traps, which are no creatures.
local GATHER_EVERY, GATHER_DP_BASE, GATHER_DP_A_LEVEL, GATHER_MP = 5, 4, 2, 3
local FIRST_OBJECT = 1000

--- A unit was sent home (battle.lua), its kind in "BtlParam".
function dungeon.sent_home()
    local number, floor = GetVar("Dungeon"), GetVar("DungeonFloor")
    local place = places[number]
    local kind = GetVar("BtlParam")
    if not place or floor < 1 or number ~= VAULT or kind <= 0 or kind >= FIRST_OBJECT then
        return
    end
    local count = GetVar("SentHome") + 1
    SetVar("SentHome", count)
    if count % GATHER_EVERY ~= 0 then
        return
    end
    local level = _BTL_GetFloorLevel(place.first_floor + floor - 1)
    local gathered = BTL_AddYoukon(GATHER_DP_BASE + GATHER_DP_A_LEVEL * level)
    if gathered > 0 then
        _BTL_PopupYoukon(gathered, true)
    end
    BTL_OnChangeMP(GATHER_MP)
end

--- Back to the yard, or to the title for a scene watched from there or a hollow that stands alone.
local function back_to_camp()
    jump((watching() or alone()) and "restart" or "camp_yard")
end

function dungeon.cleared()
    if not watching() then
        SetVar("HollowCleared", 1)
    end
    milestone()
    remember_scene("hollow")
    -- The clear is told at the bottom of the hollow, and the friends climb back up to the yard.
    leave_dungeon(places[HOLLOW].picture)
    _playmusic(STORY_MUSIC, 1, 80)
    narrate("At the bottom of the Mossy Hollow the glimmoths settle on the moss, glowing softly.",
            "こけむす洞のいちばん底で、ヒカリガたちがコケにとまり、やわらかく光っている。")
    narrate("[f6c453]The hollow is cleared.[] Under the moss a stair of warm brick goes on down: the {Ember Vault/the old kiln of the village}. Somewhere down there, the stolen flame is still burning.",
            "[f6c453]こけむす洞をぬけた。[]コケの下には、あたたかいレンガの階段がさらに下へつづいている。おき火の{蔵/くら}だ。そのどこかで、ぬすまれた炎がまだ燃えている。")
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _trans("BG", "wipe", 1.2)
    wait(1.3)
    narrate("The two friends climb back up to Granny Orla's yard to get ready.",
            "ふたりはしたくをするため、井戸をのぼってオーラばあさんの庭へ戻った。")
    back_to_camp()
end

function dungeon.lost()
    leave_dungeon()
    if not alone() then
        milestone()
    end
    _playmusic(STORY_MUSIC, 1, 80)
    narrate("Maren and Tobin wake by Granny Orla's fire, muddy, hungry and not one bit braver.",
            "マレンとトビンはオーラばあさんの火のそばで目をさました。どろだらけで、おなかはぺこぺこ。勇気のほうは、ちっともふえていない。")
    _face("orla")
    say(words("Granny Orla", "オーラばあさん"),
        words("There, there. Soup first. Then you can go and be brave again.",
              "よしよし。まずはスープだよ。それから、また勇気を出しておいき。"), "Or00040")
    if alone() then
        -- A cancel answers nothing: the question stays until one of the two is taken.
        local pick
        repeat
            pick = choose(words("Go down again", "もう一度下りる"), words("Back to the title", "タイトルに戻る"))
        until pick >= 0
        jump(pick == 0 and "dungeon_hollow" or "restart")
    end
    jump("camp_yard")
end

function dungeon.outside()
    -- Where they came out from, asked before the floor is gone.
    local place, floor = places[GetVar("Dungeon")], GetVar("DungeonFloor")
    local id = place and floor > 0 and place.first_floor + floor - 1
    local name, number = id and _BTL_GetFloorNameEx(id), id and _BTL_GetFloorNo(id)
    leave_dungeon()
    if name and name ~= "" then
        narrate(("From floor %d of the %s, the two friends climb back out of the well into Granny Orla's yard."):format(number, name),
                ("ふたりは%sの地下%d階から井戸をのぼって、オーラばあさんの庭に戻った。"):format(name, number))
    else
        narrate("The two friends climb back out of the well into Granny Orla's yard.",
                "ふたりは井戸をのぼって、オーラばあさんの庭に戻った。")
    end
    back_to_camp()
end
