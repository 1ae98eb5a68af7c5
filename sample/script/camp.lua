-- Granny Orla's yard by the well: the camp, where the friends rest, trade and get ready, and from
-- where they go down. Its scenes become labels of the script that includes it ("camp_" and the
-- scene's name).

camp = {}

local MAREN, TOBIN = 10, 20
local GLIMMOTH = 160
local STARTING_COINS = 600
local STARTING_YOUKON = 10
local MONEY = 3 -- the script integer that holds the party's coins
local CAMP_MUSIC = 3
local PLACES_MENU_Y = 0.4

-- The facilities, by the kinds that `_DAT_Camp` opens.
local CAMP, SHOP, REFINERY, STORAGE, DELIVERY, EXCHANGE, BARN = 1, 2, 3, 4, 5, 6, 7
local GENERAL_STALL = 1
local KOTODAMA_TRADE = 1

-- What a visit to the camp itself hands back in "Result".
local SAVE, LOAD, SETTINGS = 1, 2, 3

-- The bag's room in a new game: without it the game gives the smallest bag, three entries.
local BAG_ROOM = 20

--- Asked by a new game for the bag's room.
function ItemMaxInit()
    return BAG_ROOM
end

-- The party's MP in a new game: without it the party has none, and no spell can be cast.
local MP_ROOM = 12

--- Asked by a new game for the party's MP maximum.
function SpiritInit()
    return MP_ROOM
end

-- The storage chest: its room in a new game, then each enlargement that can be bought, by
-- its room and its price.
local STORAGE_ROOM = 8
local STORAGE_EXPANSIONS = {{8, 400}, {12, 1200}}

--- Asked by a new game for the chest's room: step 0 the room it starts with, and from 1 on each
--- enlargement's room and price, nothing after the last.
function DAT_GetStorageSettings(step)
    if step == 0 then
        return STORAGE_ROOM, 0
    end
    local expansion = STORAGE_EXPANSIONS[step]
    if expansion then
        return expansion[1], expansion[2]
    end
end

local function narrate(text)
    _face("")
    say(nil, text)
end

-- How many companions come down with the friends at most.
local COMPANIONS_ALONG = 3

--- The variable that says whether a companion comes down with the friends (1) or stays (0).
local function along_var(id)
    return "Along" .. id
end

--- The companions of the barn, by id.
local function barn_companions()
    return BTL_GetValets()
end

local function companions_along()
    local count = 0
    for _, id in ipairs(barn_companions()) do
        if GetVar(along_var(id)) == 1 then
            count = count + 1
        end
    end
    return count
end

--- A new companion comes along while there is room.
function befriended(id)
    if GetVar(along_var(id)) ~= 1 and companions_along() < COMPANIONS_ALONG then
        SetVar(along_var(id), 1)
    end
end

--- Called as the friends go down: the companions chosen in the yard come along. A descent
--- begins with everyone rested, which leaves nobody active, so they are taken along again.
function bring_companions()
    for _, id in ipairs(barn_companions()) do
        BTL_SetValetActive(id, GetVar(along_var(id)) == 1)
    end
end

-- What waits on the parcel shelf in a new game: buns that Tobin's mother sent up the lane.
local BUN = 0x06000001
local FIRST_PARCEL = {BUN, 3}

--- How every new game begins, wherever it starts: the two friends, the glimmoth that followed
--- their lantern up from the well and comes down with them, a purse of coins, a pinch of
--- youkon to grow it with, and a parcel from home on Granny Orla's shelf.
function new_party()
    BTL_EnterPlayer(MAREN)
    BTL_EnterPlayer(TOBIN)
    _BTL_ResetStatus(false)
    _BTL_SetActivePlayer(MAREN)
    BTL_AddValet(GLIMMOTH)
    befriended(GLIMMOTH)
    DAT_SetSigned(MONEY, STARTING_COINS)
    BTL_SetYoukon(STARTING_YOUKON)
    _DAT_MakeItem(FIRST_PARCEL[1], FIRST_PARCEL[2], 0, 0)
    DAT_AddDelivery()
end

--- The yard's list of companions: choosing one says whether it comes down or stays.
local function choose_companions()
    -- The list comes back after each pick with the question at its head and its cursor where it
    -- was, so that the player picks one after the other.
    local question = words("Who comes down with us? (" .. COMPANIONS_ALONG .. " at most)",
                           "だれといっしょに下りる？（" .. COMPANIONS_ALONG .. "匹まで）")
    local cursor = -1
    while true do
        local ids = barn_companions()
        local names = {}
        for i, id in ipairs(ids) do
            local coming = GetVar(along_var(id)) == 1
            names[i] = DAT_ToName(id) .. (coming and words(" – comes along", "（いっしょに行く）")
                                                  or words(" – stays in the barn", "（納屋で待つ）"))
        end
        names[#names + 1] = words("That's everyone", "これで全員")
        _select(0, false, cursor, "$" .. question, unpack(names, 1, 15))
        next_frame()
        local picked = GetVar("Result") + 1
        cursor = picked - 1
        local id = ids[picked]
        if not id then
            return
        end
        if GetVar(along_var(id)) == 1 then
            SetVar(along_var(id), 0)
        elseif companions_along() < COMPANIONS_ALONG then
            SetVar(along_var(id), 1)
        end
    end
end

--- Opens a facility and waits until the friends walk away from it.
local function visit(kind, argument)
    SetVar("Result", -1)
    -- The yard's question fades away while the friends are busy; the next line brings it back.
    _wait("", 0.15, true)
    next_frame()
    _DAT_Camp(kind, argument)
    next_frame()
    if kind == CAMP then
        -- The camp runs beside this script and says when it is left.
        wait_until(function()
            return GetVar("Result") ~= -1
        end)
    end
    return GetVar("Result")
end

--- The camp fire: its menu, and what it asks the script to do on its way out.
local function rest()
    while true do
        local result = visit(CAMP)
        if result == SAVE then
            _SaveMenu(true)
            next_frame()
        elseif result == LOAD then
            _LoadMenu()
            next_frame()
        elseif result ~= SETTINGS then
            return
        end
    end
end

local places = {
    {{"Sit by the camp fire", "たき火にあたる"}, rest},
    {{"Granny Orla's stall", "オーラばあさんの屋台"}, function() visit(SHOP, {GENERAL_STALL}) end},
    {{"The word trader", "言葉の交換屋"}, function() visit(EXCHANGE, {KOTODAMA_TRADE}) end},
    {{"The polishing bench", "みがき台"}, function() visit(REFINERY) end},
    {{"The storage chest", "しまい箱"}, function() visit(STORAGE) end},
    {{"The parcel shelf", "小包の棚"}, function() visit(DELIVERY) end},
    {{"The friends' barn", "仲間の納屋"}, function() visit(BARN, "camp_barn") end},
    {{"Down the well: the Mossy Hollow", "井戸の下へ：こけむす洞"}, function() jump("dungeon_hollow") end},
}
local VAULT = {{"Deeper: the Ember Vault", "もっと奥へ：おき火の蔵"}, function() jump("dungeon_vault") end}
local TALE = {{"Sit with Granny Orla", "オーラばあさんのそばにすわる"}, function() story.tale() end}
local COMPANIONS = {{"Who comes along", "いっしょに行く仲間"}, choose_companions}

--- Granny Orla's little stage behind the barn: her puppet show, Tobin at his easel beside it, the
--- letter from his mother that waits on the stage's edge, the ladder up to the barn roof, her
--- oven behind the stage, or Tobin juggling on its front.
local function the_stage()
    narrate(words("Round the back of the barn, out of sight of the fire, Granny Orla keeps a little stage. Tobin has set up his easel beside it, a letter waits on its edge, a ladder goes up to the barn roof, and her oven glows behind.",
                  "納屋の裏手、たき火からは見えないところに、オーラばあさんの小さな舞台がある。そのとなりにはトビンの画架、舞台のはしには手紙が一通。屋根へのはしごがかかり、うしろではかまどが赤く光っている。"))
    local pick = choose(words("Watch the puppet show", "人形劇を見る"), words("Tobin's easel", "トビンの画架"),
                        words("The letter from home", "家からの手紙"), words("Up on the barn roof", "納屋の屋根にのぼる"),
                        words("Granny Orla's oven", "オーラばあさんのかまど"),
                        words("Tobin juggles", "トビンのジャグリング"))
    if pick == 0 then
        story.show()
    elseif pick == 1 then
        story.picture()
    elseif pick == 2 then
        story.letter()
    elseif pick == 3 then
        story.roof()
    elseif pick == 4 then
        story.oven()
    elseif pick == 5 then
        story.juggle()
    end
end
local SHOW = {{"Granny Orla's stage", "オーラばあさんの舞台"}, the_stage}

--- After the choice of who comes along: Granny Orla's stage.
local function add_the_show(now)
    now[#now + 1] = SHOW
end

--- Behind the yard lies Granny Orla's lantern garden, where the friends try out the lights they
--- have learnt; the yard's picture waits until they come back.
local function lantern_garden()
    -- The yard's question goes away with the yard: the garden's menu opens over the garden alone.
    _wait("", 0.15, true)
    next_frame()
    _clear(nil)
    garden.walk()
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
end
local GARDEN = {{"The lantern garden", "ランタンの庭"}, lantern_garden}

--- The places that the yard offers now: the vault once the hollow is cleared, a while with
--- Granny Orla, the choice of who comes along, her stage, and last her lantern garden.
local function places_now()
    local now = {unpack(places)}
    if GetVar("HollowCleared") == 1 then
        now[#now + 1] = VAULT
    end
    now[#now + 1] = TALE
    now[#now + 1] = COMPANIONS
    add_the_show(now)
    now[#now + 1] = GARDEN
    return now
end

--- A milestone of the journey was reached (a dungeon cleared or lost, a gift of Granny Orla's, the
--- ending): the yard saves the game by itself when the friends are next there, so that a return
--- to the title keeps it.
function milestone()
    if not watching() then
        SetVar("YardSaveDue", 1)
    end
end

--- The yard as it stands is what a save holds, and a load of it begins at the camp fire again.
--- After a milestone the game is saved automatically too.
local function yard_save_point()
    local due = GetVar("YardSaveDue") == 1
    SetVar("YardSaveDue", 0)
    _save(words("Granny Orla's yard", "オーラばあさんの庭"), "camp_yard", due)
end

function camp.yard()
    yard_save_point()
    _clear(nil)
    _layer(YARD_PICTURE, "BG", 255, 255, 255, 255, 0, -1, -1)
    _playmusic(CAMP_MUSIC, 1, 80)
    rest()
    while true do
        local now = places_now()
        local names = {}
        for i, place in ipairs(now) do
            names[i] = words(unpack(place[1]))
        end
        -- What the last place gave is kept by a save made from here on. A save at the camp fire
        -- after a visit shows this line: it is short enough to show whole.
        yard_save_point()
        narrate(words("Lanterns glow. Where to?", "ランタンがともる。どこへ？"))
        -- The list of places is long: above the middle, it leaves the question in view.
        _SetMenuPos(0.5, PLACES_MENU_Y)
        local place = now[choose(unpack(names)) + 1]
        _SetMenuPos(0.5, 0.5)
        if place then
            place[2]()
        end
    end
end
