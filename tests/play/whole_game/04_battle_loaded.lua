-- options: --no-raster --seed 7
-- A new process loads the battle's save: the friends stand in the owl's nest where they stood,
-- and she is there. They fight her until she falls, which ends the vault; the ending and the
-- staff roll follow, and the title, whose scenes now list all that was seen. Before she comes
-- near, the leader looks at the table of the controls and goes through the commands of the
-- belongings, a number key and what lies underfoot: the bag is put in order; when the way here
-- left pebbles in the bag, one is thrown from a number key; Maren's weapon is taken off, put down
-- and taken in hand again from the floor; a spare weapon is put down, and a mendleaf (or other
-- food) swapped for it is eaten where it lies. The owl grows while she waits: a throw more from
-- the floor would give her the turns to win. After the weapon's steps, of which putting it down is
-- logged, the leader reads back the battle's log with F5 (a pebble that hits nobody logs nothing).
local battle_menu = require "battle_menu"
local check = require "check"
local journey = require "journey"
local ledger = require "ledger"
local walker = require "walker"

local FIGHT_FRAMES = 60 * 60 * 8
local PEBBLE, MENDLEAF = 0x05000001, 0x06000005
local MAREN = 10
local BUN = 0x06000001

local back_in_battle = battle_menu.back_in_battle

--- Moves the cursor of a list that begins with its organize row to the `place`-th entry of the
--- bag, turning its pages of ten first.
local function down_to(place)
    check.equal(place ~= nil, true)
    for _ = 1, math.floor((place - 1) / 10) do
        key("Right")
        frames(6)
    end
    for _ = 1, (place - 1) % 10 + 1 do
        key("Down")
        frames(3)
    end
end

--- From the belongings, the last command of the bag's `place`-th entry: putting it down.
local function put_down(place)
    battle_menu.choose(battle_menu.belongings)
    down_to(place)
    key("Enter")
    frames(20)
    key("Up")
    frames(4)
    key("Enter")
    frames(60)
    back_in_battle()
end

--- The commands of what lies underfoot, the cursor `up` rows up from the first, which wraps.
local function underfoot(up)
    battle_menu.choose(battle_menu.underfoot)
    check.equal(top(), "Camp")
    for _ = 1, up do
        key("Up")
        frames(4)
    end
end

--- Swaps what lies underfoot (its last command) for the bag's entry of `id`.
local function swap_for(id)
    underfoot(1)
    key("Enter")
    frames(20)
    local _, place = ledger.first("bag", id)
    down_to(place)
    key("Enter")
    frames(60)
    back_in_battle()
end

--- The bag's first weapon that `owner` holds (0: that nobody holds), and its place there. What
--- the party carries into the nest depends on the finds on the way.
local function weapon_of(owner)
    for place, entry in ipairs(ledger.entries("bag")) do
        if entry.owner == owner and math.floor(entry.id / 0x1000000) == 0x02 then
            return entry, place
        end
    end
end

local pieces = ledger.pieces

--- F5 opens the log of the battle so far over the nest: the arrow keys move through it and leave
--- the friends where they stand, and Escape closes it.
local function read_back_the_log()
    back_in_battle()
    check.equal(#battle_log() > 0, true)
    local hx, hz = walker.cell()
    key("F5")
    frames(30)
    screenshot("battle_log_history.png")
    for _ = 1, 30 do
        key("Up")
        frames(2)
    end
    frames(10)
    screenshot("battle_log_history_paged.png")
    for _ = 1, 5 do
        key("Down")
        frames(2)
    end
    local px, pz = walker.cell()
    check.equal(px, hx)
    check.equal(pz, hz)
    key("Escape")
    frames(30)
    check.equal(top(), "Battle")
    back_in_battle()
end

journey.load_from_title(journey.battle_slot)
check.eventually(function() return top() == "Battle" end, 600)
check.equal(journey.var("Dungeon"), 2)
check.equal(journey.var("DungeonFloor"), 3)
local file = assert(io.open("battle_cell.txt"))
local x, z = file:read("*n", "*n")
file:close()
local nx, nz = walker.cell()
check.equal(nx, x)
check.equal(nz, z)
check.equal(game("return BTL_IsBossAlive()"), true)
-- The DP that the way down gathered comes back on the floor's gauge too.
local _, _, _, _, _, dp, shown_dp = gauges()
check.equal(dp > 0, true)
check.equal(shown_dp, dp)
frames(60)

-- The table of the controls, over the battle until it is dismissed.
key("F2")
frames(40)
screenshot("battle_controls.png")
key("F2")
frames(40)
check.equal(top(), "Battle")

-- The organize row puts the bag in order.
battle_menu.choose(battle_menu.belongings)
key("Enter")
frames(20)
back_in_battle()

-- The pebbles go on the third number key from the belongings, for both friends, and that key
-- throws one. The way here may have left the bag without two of them; then the steps that throw
-- them are left out, and the log is read back after the weapon's steps.
local _, pebble = ledger.first("bag", PEBBLE)
local pebbles = pieces(PEBBLE)
if pebbles >= 2 then
    battle_menu.choose(battle_menu.belongings)
    down_to(pebble)
    key("3")
    frames(20)
    key("Enter")
    frames(20)
    back_in_battle()
    key("3")
    frames(30)
    check.equal(top(), "Camp")
    screenshot("battle_shortcut_throw.png")
    key("Enter")
    frames(90)
    back_in_battle()
    check.equal(pieces(PEBBLE), pebbles - 1)
else
    print("no pebbles in the bag: the throws are left out")
end

-- Maren takes her weapon off, puts it down, and takes it in hand again from the floor. If the
-- way here left her empty-handed, she first takes up a weapon from the bag, the first command of
-- its entry.
local held, place = weapon_of(MAREN)
if held == nil then
    local _, free = weapon_of(0)
    check.equal(free ~= nil, true)
    battle_menu.choose(battle_menu.belongings)
    down_to(free)
    key("Enter")
    frames(20)
    key("Enter")
    frames(60)
    back_in_battle()
    held, place = weapon_of(MAREN)
end
check.equal(held ~= nil, true)
local weapon = held.id
local weapons = pieces(weapon)
battle_menu.choose(battle_menu.belongings)
down_to(place)
key("Enter")
frames(20)
key("Enter")
frames(60)
back_in_battle()
check.equal(weapon_of(MAREN), nil)
_, place = ledger.first("bag", weapon)
put_down(place)
check.equal(pieces(weapon), weapons - 1)
underfoot(0)
screenshot("battle_underfoot.png")
key("Enter")
frames(60)
back_in_battle()
check.equal(weapon_of(MAREN).id, weapon)
read_back_the_log()

-- A spare weapon goes down; a mendleaf swapped for it is eaten where it lies.
local spare, spare_place = weapon_of(0)
check.equal(spare ~= nil, true)
local spares = pieces(spare.id)
put_down(spare_place)
check.equal(pieces(spare.id), spares - 1)
-- A mendleaf if the bag has one, or else the first single piece of other food or drink.
local food = MENDLEAF
if pieces(MENDLEAF) == 0 then
    for _, entry in ipairs(ledger.entries("bag")) do
        if entry.id ~= BUN and entry.stack == 1 and math.floor(entry.id / 0x1000000) == 0x06 then
            food = entry.id
            break
        end
    end
end
local leaves = pieces(food)
check.equal(leaves > 0, true)
swap_for(food)
check.equal(pieces(food), leaves - 1)
if pebbles >= 2 then
    check.equal(pieces(PEBBLE), pebbles - 1)
end
underfoot(0)
key("Enter")
frames(90)
back_in_battle()

-- The nest has no stairs: the walk goes for her and ends when she has fallen and the vault is
-- left.
local spent = journey.fight_boss(FIGHT_FRAMES)
print(("the owl fell after %d frames"):format(spent))
check.equal(game("return BTL_IsBossAlive()"), false)
journey.print_tally()

-- The ending reads on into the staff roll, and the roll to the title.
journey.read_until(function() return top() == "Staffroll" end)
check.equal(journey.var("VaultCleared"), 1)
check.eventually(function() return top() == "Title" end, 60 * 90)
for _, flag in ipairs({"opening", "well", "arrival", "hollow", "ending"}) do
    check.equal(game(("return CheckFlag(%q)"):format(flag)), true)
end
