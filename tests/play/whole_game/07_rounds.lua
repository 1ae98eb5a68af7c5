-- options: --no-raster
-- A new process loads the camp's save once more, and the friends make the rounds of what the
-- camp offers besides the first visits: at the camp fire the keys, the battle's and the system's
-- settings; in the barn the glimmoth's training, youkon given and taken back, youriki and the
-- records; at the stall two tools; then, down the well, every row of the battle's menu, and the
-- tools tried. Further down they meet Pilfer, let it peck, and get back what it took.
local check = require "check"
local journey = require "journey"
local ledger = require "ledger"
local repertoire = require "repertoire"
local screen = require "screen"
local turns = require "turns"
local walker = require "walker"
local yard = require "yard"

-- The tools bought at the stall with what the glimmoth's training leaves, to be tried down the
-- well: by id, and their rows among the stall's goods.
local TOOLS = {
    {id = 0x06200382, row = 21}, -- a keen ribbon, tied to a weapon chosen from its list
    {id = 0x06200400, row = 28}, -- the barn bell, which calls the barn's friends to the party
}

--- Presses Escape until only `depth` of the camp's menus are open.
-- The key table as the game keeps it.
local KEYS = "user/documents/TarkelWorks/wendrel_4/save/save910.dat"
-- The settings file, and a setting's value in it.
local function stored(name)
    return tonumber(check.read("user/settings.ini"):match("\n" .. name .. "=dword:(%d+)"))
end

local function back_to(depth)
    for _ = 1, 8 do
        if camp_nodes() <= depth then
            return
        end
        yard.press("Escape")
    end
    check.equal(camp_nodes(), depth)
end

journey.load_from_title(journey.camp_slot)
yard.wait_for_camp()

-- The lead, by the camp fire's row, to Tobin and back; then by the key for the next member in
-- the belongings, and in the commands of the first thing there, which follow whoever leads.
local MAREN, TOBIN = 10, 20
local function leader()
    return game("return BTL_GetActivePlayer()")
end
yard.press("Down")
yard.press("Enter")
check.equal(leader(), TOBIN)
yard.press("Enter")
check.equal(leader(), MAREN)
yard.press("Up")
yard.press("Enter")
yard.press("Z")
check.equal(leader(), TOBIN)
check.equal(camp_nodes(), 2)
yard.press("Down")
yard.press("Enter")
check.equal(camp_nodes(), 3)
yard.press("Z")
check.equal(leader(), MAREN)
screenshot("belongings_lead_back.png")
back_to(1)
check.equal(leader(), MAREN)

-- The camp fire's settings: keys, battle, system.
yard.press("Down", 2)
yard.press("Enter")
yard.press("Enter")                 -- keys: keyboard, pad
yard.press("Enter")                 -- the keyboard's commands; the map is the fourteenth
yard.press("Down", 13)
yard.press("Enter")
key("M")
frames(20)
yard.press("Enter")                 -- and back on Tab, where it was
key("Tab")
frames(20)
yard.press("Escape")
yard.press("Down")
yard.press("Enter")                 -- the pad's commands: Confirm on the left stick's button
local keys = check.read(KEYS)
yard.press("Enter")
key("Pad9")
frames(20)
check.equal(check.read(KEYS) ~= keys, true)
local depth = camp_nodes()
yard.press("Up", 2)                 -- then the pad's defaults, asked first, and told
yard.press("Enter")
frames(20)
screenshot("keys_pad_defaults.png")
yard.press("Up")                    -- yes
yard.press("Enter")
frames(20)
check.equal(check.read(KEYS), keys)
yard.press("Enter")                 -- the notice
frames(20)
check.equal(camp_nodes(), depth)
back_to(3)
yard.press("Escape")
yard.press("Down")
yard.press("Enter")                 -- battle: skipping, twice, leaves it as it was
local skipping = game("return _getregistry('BtlSkipEnable')")
yard.press("Enter")
yard.press("Enter")
check.equal(game("return _getregistry('BtlSkipEnable')"), skipping)
-- The bag organized never, then as the menus offered it before.
local SORT_AS_IT_WAS = 2
yard.press("Down", 3)
yard.press("Enter")
check.equal(stored("BtlSortMode"), 0)
yard.press("Down", SORT_AS_IT_WAS)
yard.press("Enter")
check.equal(stored("BtlSortMode"), SORT_AS_IT_WAS)
back_to(2)
yard.press("Down")
yard.press("Enter")                 -- system: the system menu over the camp
frames(20)
check.equal(top(), "SystemMenu")
yard.press("Escape")
frames(20)
back_to(2)
yard.press("Down")
yard.press("Enter")                 -- leave: the camp fire's menu closes and opens again
check.eventually(function() return top() == "Camp" and camp_nodes() == 1 end)
frames(20)

-- The barn: a level of training for the glimmoth, youkon given, youriki, the records.
key("Space")
check.eventually(function() return top() == "Script" end)
yard.go(yard.barn)
local coins, pool = yard.money(), game("return BTL_GetYoukon()")
yard.press("Enter")
yard.press("Enter")                 -- the glimmoth: one level more, where the cursor starts
yard.press("Enter")
frames(40)
check.equal(yard.money() < coins, true)
back_to(1)
yard.press("Down")                  -- youkon: distribute, to strength, give
yard.press("Enter")
yard.press("Enter")
yard.press("Enter")
yard.press("Enter")
yard.press("Down", 3)
yard.press("Enter")
yard.press("Enter")                 -- yes
frames(30)
check.equal(game("return BTL_GetYoukon()") < pool, true)
-- Then all of it taken back from the glimmoth's own menu, asked first: the pool is as it was.
back_to(2)
yard.press("Enter")
yard.press("Down")
yard.press("Enter")
yard.press("Enter")                 -- yes
frames(30)
check.equal(game("return BTL_GetYoukon()"), pool)
back_to(1)
yard.press("Down")                  -- youriki: the glimmoth's list of what it may learn
yard.press("Enter")
yard.press("Enter")
yard.press("Down")
-- Without youriki to spend, the first rank is refused with a notice, and so is a reset before
-- any rank is learned; neither costs a coin.
coins = yard.money()
yard.press("Enter")
frames(20)
screenshot("youriki_refused.png")
yard.press("Enter")
frames(10)
yard.press("Down", 2)
yard.press("Enter")
frames(20)
yard.press("Enter")
frames(10)
check.equal(camp_nodes(), 3)
check.equal(yard.money(), coins)
back_to(1)
yard.press("Down")                  -- records, by kind and by name: the glimmoth's, looked at
yard.press("Enter")
yard.press("Enter")
yard.press("Down", 5)
screenshot("records_glimmoth.png")
yard.press("Enter")                 -- and closed again
check.equal(camp_nodes(), 2)
yard.press("Down")
yard.press("Enter")
-- The list by name paged by clicks on its scroll bar, below the thumb and above it, and turned
-- by the wheel; it stays open through all of it. The bar stands where the list's names, in the
-- language played, leave it: the game tells where. The pointer first glides to the list, and
-- the list heeds no click on the way.
frames(30)
local bar_x, _, below_thumb = scroll_bar()
check.equal(below_thumb ~= nil, true)
click(bar_x, below_thumb)
frames(20)
check.equal(camp_nodes(), 3)
local _, above_thumb = scroll_bar()
check.equal(above_thumb ~= nil, true)
click(bar_x, above_thumb)
frames(20)
check.equal(camp_nodes(), 3)
screenshot("records_paged.png")
point(500, 300)
frames(5)
wheel(-120)
frames(20)
check.equal(camp_nodes(), 3)
yard.press("Down", 3)
back_to(1)
yard.leave()

-- The stall: the tools, one piece each.
yard.go(yard.stall)
for _, tool in ipairs(TOOLS) do
    yard.buy(tool.row)
    check.equal(ledger.count("bag")[tool.id], 1)
end
yard.leave()
yard.go(yard.fire)

-- Down the well: the battle's menu, row by row.
journey.leave_fire_for(journey.hollow)
check.eventually(function() return top() == "Battle" end, 600)
frames(60)
local at = 1
local function battle_row(row)
    if camp_nodes() == 0 then
        screen.click(900, 600, "right")
        frames(30)
        at = 1
    end
    back_to(1)
    for _ = at + 1, row do
        yard.press("Down")
    end
    at = row
    yard.press("Enter")
    frames(10)
end
battle_row(1)                       -- belongings: the sword's own commands
yard.press("Down")
yard.press("Enter")
check.equal(camp_nodes(), 3)
battle_row(3)                       -- skills: a look at Spark, not cast
yard.press("Down")
battle_row(5)                       -- wishes
check.equal(camp_nodes(), 2)
battle_row(6)                       -- calls: the companions gather behind the leader
check.equal(camp_nodes(), 2)
yard.press("Enter")
frames(30)
battle_row(7)                       -- settings: the keys once more
yard.press("Enter")
check.equal(camp_nodes(), 3)
back_to(0)
check.equal(top(), "Battle")

-- The window's menu over the battle: the frame rate and the units' texts shown and hidden again,
-- and a picture of the screen taken as PNG.
local TOGGLE_UNIT_TEXT, TOGGLE_FRAME_RATE = 41060, 41061
local CAPTURE_AS_PNG, SCREENSHOT = 41009, 41005
for _, toggle in ipairs({TOGGLE_FRAME_RATE, TOGGLE_UNIT_TEXT}) do
    command(toggle)
    frames(10)
    command(toggle)
    frames(10)
end
local function pictures()
    local list = io.popen("ls user/documents/TarkelWorks/wendrel_4/image 2>/dev/null")
    local count = 0
    for name in list:lines() do
        count = count + (name:match("%.png$") and 1 or 0)
    end
    list:close()
    return count
end
local before = pictures()
command(CAPTURE_AS_PNG)
command(SCREENSHOT)
frames(10)
check.equal(pictures(), before + 1)
check.equal(top(), "Battle")

-- The tools from the stall, each used from the belongings: its row, below the one that sorts
-- them, and its first command. A tool that works on another thing lists them, and the first is
-- taken; the turn is then played out. The bell is first put on the shortcut key 5, for both.
local BELL_KEY = "5"
for _, tool in ipairs(TOOLS) do
    local _, place = ledger.first("bag", tool.id)
    check.equal(place ~= nil and place <= repertoire.PAGE, true)
    back_to(0)
    battle_row(1)
    yard.press("Down", place)
    if tool == TOOLS[#TOOLS] then
        local depth = camp_nodes()
        yard.press(BELL_KEY)
        check.equal(camp_nodes(), depth + 1)
        screenshot("shortcut_register.png")
        yard.press("Enter")
        check.equal(camp_nodes(), depth)
    end
    yard.press("Enter")
    yard.press("Enter")
    if top() == "Camp" and camp_nodes() > 3 then
        yard.press("Enter")
    end
    back_to(0)
    check.eventually(function() return ledger.count("bag")[tool.id] == nil end, 120)
    frames(60)
    check.equal(top(), "Battle")
end

-- The bell's key, once the bell is rung: the list of shortcuts opens at the bell, which the bag
-- no longer holds; the next key is empty, and taking it does nothing. The battle takes the keys
-- again a moment after the menus close.
frames(60)
yard.press(BELL_KEY)
check.equal(top(), "Camp")
check.equal(camp_nodes(), 1)
screenshot("shortcut_list.png")
yard.press("Down")
yard.press("Enter")
check.equal(camp_nodes(), 1)
back_to(0)
check.equal(top(), "Battle")
print("the rounds of the camp, the battle's menu, the window's menu and the tools were made")

-- Further down lives Pilfer, which pecks things out of the bag and coins out of the purse. On the
-- second floor and the third, wherever it is, Maren goes to meet it and waits beside it until it
-- has taken something; then the friends go after it and strike it down, and she picks up what it
-- dropped.
local PILFER = 190
-- Turns at most that Maren walks to it and waits beside it, or walks to a thing it dropped;
-- walks of the floor at most, of CHASE_FRAMES each, before it has been sent home.
local MEETING_TURNS, CHASES, CHASE_FRAMES = 80, 20, 600
-- Frames after each turn, long enough for a peck or a blow to be played out.
local WATCH_FRAMES = 40

--- What the party has lost since `bag` and `purse` were counted: the pieces missing of each id
--- (of those in `ids`, when given), and the coins.
local function lost_since(bag, purse, ids)
    local fewer = {}
    local now = ledger.count("bag")
    for id, count in pairs(bag) do
        if (now[id] or 0) < count and (not ids or ids[id]) then
            fewer[id] = count - (now[id] or 0)
        end
    end
    return fewer, purse - turns.coins()
end

--- Walks to (x, z), or beside it; a step refused, by a friend in the way, waits a turn. Answers
--- whether she got there.
local function walk_to(x, z, beside)
    for _ = 1, MEETING_TURNS do
        local way = walker.way_to(x, z, beside)
        if not way then
            return true
        end
        if not walker.step(walker.keys.ways[way]) then
            turns.wait(WATCH_FRAMES)
        end
    end
    return false
end

-- The log's lines of a theft from the party, in either language: a piece or coins.
local THEFT_WORDS = {"is snatched away!", "をひったくられた", "go missing from the purse",
    "さいふからコインが"}

--- How many lines of the battle's log tell of a theft from the party.
local function thefts_told()
    local count = 0
    for _, line in ipairs(battle_log() or {}) do
        for _, words in ipairs(THEFT_WORDS) do
            if line:find(words, 1, true) then
                count = count + 1
                break
            end
        end
    end
    return count
end

--- Meets the Pilfer of this floor: waits beside it until it has taken something, sends it home,
--- and takes back what it dropped. Answers what it took: the pieces of each id, and the coins.
--- The friends fight on the way with what the bag holds, so only what it took is counted after.
local function meet_pilfer()
    local bag, purse = ledger.count("bag"), turns.coins()
    local fewer, coins = {}, 0
    -- The friends may strike it down in the very turn that it takes something, and Maren pick up
    -- what it dropped on her way: the log then tells of the theft that the bag no longer shows.
    local told_before = thefts_told()
    for _ = 1, MEETING_TURNS do
        local pilfer = walker.unit(PILFER)
        if not pilfer then
            assert(thefts_told() > told_before, "Pilfer left before it took anything")
            break
        end
        if walk_to(pilfer.x, pilfer.z, true) then
            turns.wait(WATCH_FRAMES)
        end
        fewer, coins = lost_since(bag, purse)
        if next(fewer) or coins > 0 then
            break
        end
    end
    assert(next(fewer) or coins > 0 or thefts_told() > told_before,
        "Pilfer took nothing while Maren waited beside it")
    screenshot("pilfer_robbed.png")
    local before = turns.lying()
    for _ = 1, CHASES do
        if not walker.unit(PILFER) then
            break
        end
        walker.walk_floor(CHASE_FRAMES, {stay = true, hunt = math.huge})
    end
    assert(not walker.unit(PILFER), "Pilfer was not sent home")
    for at, spot in pairs(turns.lying()) do
        if not before[at] then
            walk_to(spot.x, spot.z)
        end
    end
    frames(60)
    -- What it dropped may lie where something else lay before, which Maren has since picked up
    -- on the chase: then the nearest of the other things on the floor are looked at too.
    local missing, short = lost_since(bag, purse, fewer)
    if next(missing) then
        local spots = {}
        for _, spot in pairs(turns.lying()) do
            spots[#spots + 1] = spot
        end
        local x, z = walker.cell()
        table.sort(spots, function(a, b)
            local da = math.abs(a.x - x) + math.abs(a.z - z)
            local db = math.abs(b.x - x) + math.abs(b.z - z)
            if da ~= db then
                return da < db
            end
            return a.x < b.x or (a.x == b.x and a.z < b.z)
        end)
        for _, spot in ipairs(spots) do
            if not next(missing) then
                break
            end
            walk_to(spot.x, spot.z)
            frames(60)
            missing, short = lost_since(bag, purse, fewer)
        end
    end
    assert(not next(missing) and (coins == 0 or short <= 0), "what Pilfer took did not come back")
    return fewer, coins
end

local meetings = 0
for floor = 2, 3 do
    check.equal(journey.descend(floor), "there")
    frames(60)
    if walker.unit(PILFER) then
        local fewer, coins = meet_pilfer()
        meetings = meetings + 1
        for id, count in pairs(fewer) do
            print(("floor %d: Pilfer took %d of %x, and got it back"):format(floor, count, id))
        end
        print(("floor %d: Pilfer took %d coins"):format(floor, coins))
    end
end
assert(meetings > 0, "no Pilfer on the hollow's second or third floor")
