-- Walking the dungeon by the keys, for play scripts: local walker = require "walker"
--
-- A step is a direction held until the player has moved, or until it plainly will not. The walker
-- strikes only at foes: the look round turns the player to one, and the floor's map tells who
-- stands where. It walks a floor in one of two ways. Blind (`explore_floor`), it reads no more of
-- the floor than where the player stands and learns the rest by trying: it keeps a map of the
-- cells it has stood on and those that would not let it in, and heads for the nearest edge of what
-- it knows, so it comes to every cell that it can reach. Guided (`walk_floor`), it walks the way
-- the radar of a mapped floor shows to the stairs, and to the foes and the things near its way.
-- Either way it picks up what lies on its path, and what turns up beside the party (a thing that a
-- foe left, or that a trick shook out of the bag), eats or drinks from the bag when the gauges run
-- low, puts on again what a trick took off, and answers yes to a question that holds the screen,
-- such as the stairs'. A trap on its way is sprung as it comes; a trick of the floor that it knows
-- of (found, or shown on the map), it steps on, to see what it does, until it has met that kind
-- twice. With
-- `walker.versatile` it fights as a player who knows the whole battle: the repertoire's skills and
-- throws at foes, and its pastimes between fights.
local check = require "check"
local ledger = require "ledger"
local repertoire = require "repertoire"
local screen = require "screen"

local walker = {}

--- The keys that the walker plays with; `walker.use_pad()` swaps them for the pad's. The camp's
--- menus, which the walker opens for the bag, it works by `menu` (which opens the battle's menu and
--- closes what is open), `down` and `confirm`; `shortcut` opens their list of shortcuts, pressed
--- with `shortcut_page` held where there is one.
walker.keys = {
    ways = {"Up", "Right", "Down", "Left"},
    attack = "Enter",
    look = "Tab",
    menu = "Escape",
    down = "Down",
    confirm = "Enter",
    shortcut = "1",
}

--- The directions that the player faces after a step of each way, as `BTL_GetPlayerDir` tells;
--- the walker learns them as it goes.
walker.facing = {0, 2, 4, 6}

--- Called with a line of text on what the walker does, when a script sets it.
walker.trace = nil

--- The map of the floor being explored: `open`, `wall` and `shut`, sets of "x,z" keys.
walker.map = nil

--- Whether the walker uses the leader's skills, the calls, the wishes and the bag's things by the
--- menus, as the repertoire has it, beside the plain blow.
walker.versatile = false
--- Whether a step that a hold refuses is followed by a blow where the player faces, which lets
--- the turn go by that the hold runs out by; off, a refused step only turns the player.
walker.waits_out_holds = true

--- Whether a blind walk comes to every cell of a floor before it takes the stairs: found first,
--- they are put off until the map is closed, and gone back to then.
walker.thorough = false

--- When a script sets it, a function that a blind walk asks before each of its moves: once it
--- answers true, the walk ends where it stands with the outcome "enough".
walker.enough = nil

-- The pad's first button strikes and confirms, its fourth looks round, and its third opens the
-- battle's menu and cancels in it; with the left trigger held, its first button is the first
-- shortcut. A question's cursor goes up to yes.
local PAD_KEYS = {
    ways = {"PadUp", "PadRight", "PadDown", "PadLeft"},
    attack = "Pad1",
    look = "Pad4",
    menu = "Pad3",
    down = "PadDown",
    confirm = "Pad1",
    shortcut = "Pad1",
    shortcut_page = "PadLT",
    up = "PadUp",
}
-- Where the row of yes lies in a question's box, in the design's pixels.
local YES_X, YES_Y = 640, 360

-- Where a step of each way leads, in the cells as the scripts number them.
local OFFSETS = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}

-- Frames that a held direction takes to give a step, and to give up.
local STEP_FRAMES = 40
-- Frames after a step for the turn around it to be played out.
local SETTLE_FRAMES = 10
-- The condition that holds the leader fast where it stands: roots, or a creature that clings.
local HOLD = 0x24000007
-- Blows at most at something that keeps a cell of the map shut, before the walker goes round it.
local BLOCKED_BLOWS = 4

-- What the bag may hold to mend the party, by the ids of the sample: food for hunger, the
-- smaller first, and medicine for hurts.
local FOOD = {0x06000001, 0x06000002, 0x06000100}
local MEDICINE = {0x06100001}
-- What lifts the curse from what is worn: sunwater.
local SUNWATER = {0x06100100}
-- The bit of an entry's flags that tells a cursed piece.
local CURSED = 0x20
-- Below these shares of their gauges the walker eats or drinks.
local HUNGRY = 0.25
local HURT = 0.4
-- The share of the leader's life below which the walker drinks now: a boss fight may ask for a
-- larger one, as a boss strikes harder than the floor's foes.
local hurt = HURT
-- Below these shares of the gauges, with nothing to mend them, a thorough walker makes for the
-- stairs: a floor walked to its corners takes many turns, and food.
local WEARY, STARVING = 0.25, 0.1

-- The floor's tricks, by the ids of the sample: the alarm bell, the forgetful mist, slippery moss,
-- the tugging gust, snagging brambles, rumbling and muddling spores, the ember vent, sticky sap.
local TRICKS = {}
for id = 1125, 1133 do
    TRICKS[id] = true
end
-- How often the walker steps on a trick of each kind on purpose, to see what it does: a trick
-- may be avoided, or the partner may step in.
local TRICK_MEETINGS = 2
-- Steps refused in a row on the way to a trick, before the walker leaves the floor's tricks be.
local TRICK_REFUSALS = 3
-- How far from the party, in steps, a thing that turns up beside it is gone back for.
local NEAR_STEPS = 3
-- The kinds of thing that are worn.
local WORN = {weapon = true, armour = true, accessory = true}

--- How often the party has stepped on a trick of each kind, by id, in this process.
walker.tricks_met = {}

local function say(text)
    if walker.trace then
        walker.trace(text)
    end
end

function walker.use_pad()
    walker.keys = PAD_KEYS
end

--- The floor of the hollow that the party is on, 1 to 3; 0 outside.
function walker.floor()
    return game("return GetVar('DungeonFloor')")
end

--- The first unit of kind `id` on the floor, as the floor's map tells it (x, z, level, hp,
--- conditions), or nil when there is none; of that `side` only ("friend", "enemy", ...) when
--- given.
function walker.unit(id, side)
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and (side == nil or unit.side == side) then
            return unit
        end
    end
end

--- The player's cell, as the scripts number cells.
function walker.cell()
    return game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
end

--- How many companions of the party are on the floor.
function walker.friends()
    local count = 0
    for _, unit in ipairs(floor_map().units) do
        if unit.side == "friend" then
            count = count + 1
        end
    end
    return count
end

local function key_of(x, z)
    return x .. "," .. z
end

local function facing()
    return game("return BTL_GetPlayerDir()")
end

-- How often the player was seen facing each direction after a step of each way. A blow taken
-- on the way may turn the player to whoever struck it, so the direction seen most often counts.
local seen_facing = {{[0] = 1}, {[2] = 1}, {[4] = 1}, {[6] = 1}}

local function learn_facing(index, dir)
    local seen = seen_facing[index]
    seen[dir] = (seen[dir] or 0) + 1
    local known = walker.facing[index]
    if seen[dir] > (seen[known] or 0) then
        walker.facing[index] = dir
    end
end

--- Holds `way` until the player stands elsewhere; answers the new cell, or nil.
function walker.step(way)
    local x0, z0 = walker.cell()
    hold(way)
    local x, z = x0, z0
    for _ = 1, STEP_FRAMES do
        frames(1)
        x, z = walker.cell()
        if x ~= x0 or z ~= z0 then
            break
        end
    end
    release(way)
    frames(SETTLE_FRAMES)
    x, z = walker.cell()
    if x == x0 and z == z0 then
        -- Held fast, a step goes nowhere and lets no time pass, so the hold would never run out:
        -- the player strikes where it faces instead, which lets a turn go by.
        local view = walker.waits_out_holds and floor_map()
        for _, id in ipairs(view and view.conditions or {}) do
            if id == HOLD then
                walker.attack()
                break
            end
        end
        return nil
    end
    return x, z
end

--- Attacks the way the player faces; it also waits a turn, and takes what a question offers.
function walker.attack()
    key(walker.keys.attack)
    frames(STEP_FRAMES)
end

--- Answers yes to the question that holds the screen, such as the stairs', whose cursor starts
--- on no: a click on the row of yes, which also puts the cursor there for the key; on the pad, a
--- step up to it.
function walker.answer()
    if walker.keys.up then
        key(walker.keys.up)
    else
        screen.click(YES_X, YES_Y)
    end
    frames(10)
    walker.attack()
end

--- The first entry of the bag that holds one of `ids`, in the order of `ids`: its place in the
--- bag, counted from 1 over the belongings' pages, and its id.
local function find_in_bag(ids)
    local entries = ledger.entries("bag")
    for _, id in ipairs(ids) do
        for place, entry in ipairs(entries) do
            if entry.id == id then
                return place, id
            end
        end
    end
end

local pieces = ledger.pieces

--- Closes whatever menus are open, back to the battle: the camp's, and the system's screens
--- that a row of them may have opened.
local function close_menus()
    for _ = 1, 10 do
        if top() ~= "Camp" and top() ~= "SystemMenu" then
            return
        end
        key(walker.keys.menu)
        frames(10)
    end
end

--- Presses the key of the first shortcut, on the pad with its page held.
local function press_shortcut()
    local page = walker.keys.shortcut_page
    if page then
        hold(page)
        frames(1)
    end
    key(walker.keys.shortcut)
    if page then
        release(page)
    end
end

--- Whether the player has the screen: then the shortcut key opens the list of shortcuts, which is
--- closed again. A question lets no key through but its own, and a turn being played out takes
--- none for a while.
function walker.screen_free()
    for _ = 1, 3 do
        press_shortcut()
        for _ = 1, 20 do
            frames(1)
            if top() == "Camp" then
                close_menus()
                return true
            end
        end
    end
    return false
end

--- Opens the battle menu and its `row`, counted from 1 (the belongings, then Underfoot). When the
--- row opens nothing, the rows further down are the menu's own, so nothing more is pressed and the
--- menu is closed again. Answers whether the row opened.
local function open_menu_row(row)
    key(walker.keys.menu)
    frames(20)
    if top() ~= "Camp" then
        return false
    end
    local depth = camp_nodes()
    for _ = 2, row do
        key(walker.keys.down)
        frames(2)
    end
    key(walker.keys.confirm)
    frames(10)
    if camp_nodes() <= depth then
        close_menus()
        return false
    end
    return true
end

--- Uses the first item of `ids` that the bag holds, through the menu: belongings, the item, use.
--- The menu key would answer no to a question, so the screen must be free. Answers whether one was
--- used.
function walker.use_item(ids)
    local place, id = find_in_bag(ids)
    if not place then
        return false
    end
    local before = pieces(id)
    -- The belongings come first; each page of their list begins with a row that puts it in
    -- order, and the right way turns the page.
    if not open_menu_row(1) then
        return false
    end
    for _ = 1, math.floor((place - 1) / repertoire.PAGE) do
        key(walker.keys.ways[2])
        frames(6)
    end
    for _ = 1, (place - 1) % repertoire.PAGE + 1 do
        key(walker.keys.down)
        frames(2)
    end
    key(walker.keys.confirm)
    frames(20)
    key(walker.keys.confirm)
    frames(60)
    close_menus()
    local used = pieces(id) < before
    say(("used %x: %s"):format(id, tostring(used)))
    return used
end

--- The tricks of the floor that the party knows of (found, or shown on the map), and has not met
--- often enough yet, as a set of cells; `done` holds the cells already stepped on this floor.
local function tricks_to_meet(view, done)
    local cells = {}
    for _, trap in ipairs(view and view.traps or {}) do
        local cell = key_of(trap.x, trap.z)
        if TRICKS[trap.id] and not trap.hidden and not done[cell] and
            (walker.tricks_met[trap.id] or 0) < TRICK_MEETINGS then
            cells[cell] = trap.id
        end
    end
    return cells
end

--- The cells of the traps that the party knows of (found, or shown on the map), which a walk steps
--- round on its way elsewhere, added to `cells`.
local function known_traps(view, cells)
    for _, trap in ipairs(view and view.traps or {}) do
        if not trap.hidden then
            cells[key_of(trap.x, trap.z)] = true
        end
    end
    return cells
end

--- Sets off the trap underfoot by the battle menu's Underfoot row, whose only command it is when
--- nothing lies there; answers whether the menu took it.
function walker.spring_underfoot()
    if not open_menu_row(2) then
        return false
    end
    key(walker.keys.confirm)
    frames(20)
    local done = top() ~= "Camp"
    close_menus()
    frames(STEP_FRAMES * 2)
    say("sprang the trick underfoot: " .. tostring(done))
    return done
end

--- After a step to (x, z): a trick of the floor underfoot counts as met, and its cell in `done`.
--- Met for the first time, and still there with nothing lying on it, it is set off once more from
--- the menu, to see what it does when it does not miss.
local function meet_trick(view, done, x, z)
    for _, trap in ipairs(view and view.traps or {}) do
        if trap.x == x and trap.z == z and TRICKS[trap.id] and not done[key_of(x, z)] then
            done[key_of(x, z)] = true
            walker.tricks_met[trap.id] = (walker.tricks_met[trap.id] or 0) + 1
            say(("met the trick %d at %d,%d"):format(trap.id, x, z))
            local now = floor_map()
            if walker.tricks_met[trap.id] == 1 and now and
                not repertoire.spot_at(now.items, x, z) and repertoire.spot_at(now.traps, x, z) and
                walker.screen_free() and walker.spring_underfoot() then
                walker.tricks_met[trap.id] = walker.tricks_met[trap.id] + 1
            end
        end
    end
end

--- The pieces in the bag, worn or not.
local function bag_pieces()
    local count = 0
    for _, entry in ipairs(ledger.entries("bag")) do
        count = count + math.max(entry.stack, 1)
    end
    return count
end

--- The pieces that the party wears, by "id:level", with who wears them; and the kinds that each
--- member wears, by "member:kind".
local function worn_now()
    local worn, kinds = {}, {}
    for _, entry in ipairs(ledger.entries("bag")) do
        if WORN[entry.kind] and entry.owner ~= 0 then
            worn[entry.id .. ":" .. entry.level] = entry.owner
            kinds[entry.owner .. ":" .. entry.kind] = true
        end
    end
    return worn, kinds
end

-- What was worn at the last look, and the pieces taken off since, with who wore them: a gust
-- tugs one off, brambles throw one down.
local last_worn, taken_off = nil, {}

--- Whether a piece that was taken off lies loose in the bag, and whoever wore it wears nothing of
--- its kind now: it is to be put on again. With `tried`, those pieces are forgotten.
local function rewear_due(tried)
    local worn, kinds = worn_now()
    for piece, owner in pairs(last_worn or {}) do
        if not worn[piece] then
            taken_off[piece] = owner
        end
    end
    last_worn = worn
    local due = false
    for _, entry in ipairs(ledger.entries("bag")) do
        local piece = entry.id .. ":" .. entry.level
        local owner = taken_off[piece]
        if owner and entry.owner == 0 then
            if not kinds[owner .. ":" .. entry.kind] then
                due = true
            end
            if tried or kinds[owner .. ":" .. entry.kind] then
                taken_off[piece] = nil
            end
        end
    end
    return due
end

--- Whether something that the party wears is cursed, as sticky sap leaves it.
local function cursed()
    for _, entry in ipairs(ledger.entries("bag")) do
        if entry.owner ~= 0 and math.floor(entry.flags / CURSED) % 2 == 1 then
            return true
        end
    end
    return false
end

--- What the bag should mend now: the food when hungry, else the medicine when hurt; nil when
--- nothing is needed or the bag holds nothing for it.
local function needed()
    local hp, max_hp, hunger, max_hunger = gauges()
    if not hp then
        return nil
    end
    if hunger <= max_hunger * HUNGRY and find_in_bag(FOOD) then
        return FOOD
    end
    if hp <= max_hp * hurt and find_in_bag(MEDICINE) then
        return MEDICINE
    end
end

-- Where the player faces, by the directions that `BTL_GetPlayerDir` tells, round from up.
local AHEAD = {[0] = {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}
-- Blows at most at one foe in one fight, before the walker looks at the rest of the floor again.
local FOE_BLOWS = 12
-- Steps between the pastimes of a versatile walker.
local PASTIME_STEPS = 12

--- Calls `visit(x, z)` for each cell that `unit` of the floor's map stands on.
local function each_cell(unit, visit)
    local size = unit.size or 1
    for dx = 0, size - 1 do
        for dz = 0, size - 1 do
            visit(unit.x + dx, unit.z + dz)
        end
    end
end

--- Who stands at (x, z) on the floor, as the radar would show them: their side, or nil.
local function side_at(x, z)
    local view = floor_map()
    for _, unit in ipairs(view and view.units or {}) do
        local size = unit.size or 1
        if x >= unit.x and x < unit.x + size and z >= unit.z and z < unit.z + size then
            return unit.side
        end
    end
end

local function is_foe(side)
    return side == "enemy" or side == "boss"
end

--- Strikes at the foes beside the player, diagonals too, until none is left there: the look round
--- turns the player to a foe before anything else, and the walker strikes only when it faces one,
--- leaving scenery and friends be; hurt, it drinks from the bag between blows. Answers the blows
--- struck.
function walker.fight()
    local struck = 0
    while struck < FOE_BLOWS and top() == "Battle" do
        key(walker.keys.look)
        frames(4)
        local x, z = walker.cell()
        local ahead = AHEAD[facing()]
        local side = ahead and side_at(x + ahead[1], z + ahead[2])
        if not is_foe(side) then
            return struck
        end
        struck = struck + 1
        if walker.versatile then
            repertoire.turn_at_foe(walker.attack, side)
        else
            walker.attack()
        end
        -- Hurt in the middle of it, the walker drinks first.
        if needed() == MEDICINE and top() == "Battle" then
            walker.use_item(MEDICINE)
        end
    end
    return struck
end

-- Steps taken since the last pastime.
local idle_steps = 0

--- After a step with no foe at hand, a versatile walker now and then takes a pastime. Answers the
--- frames it spent.
local function idle(struck)
    if not walker.versatile or struck > 0 or top() ~= "Battle" then
        return 0
    end
    idle_steps = idle_steps + 1
    if idle_steps < PASTIME_STEPS then
        return 0
    end
    idle_steps = 0
    repertoire.pastime()
    return STEP_FRAMES * 3
end

-- How a battle ended that took the stairs.
local NEXT_FLOOR = 4

--- How the party left `floor`: "left" down its stairs, to the next floor or out of a dungeon whose
--- last stairs they were, else "lost".
--- Whether the party has left `floor`, or the battle. The camp's menus over the battle are the
--- walker's own, and it closes them first.
local function left_floor(floor)
    close_menus()
    return walker.floor() ~= floor or top() ~= "Battle"
end

--- Sees to what holds the party between steps on `floor`: a question on the screen, such as the
--- stairs', is answered yes (or, with `stay`, put off with the menu key); with the screen free,
--- the bag mends what needs mending. Answers the frames spent, and whether the floor was left.
local function tend(floor, stay)
    local spent = STEP_FRAMES
    if not walker.screen_free() then
        if left_floor(floor) then
            return spent, true
        end
        say("a question holds the screen: answering")
        if stay then
            key(walker.keys.menu)
            frames(STEP_FRAMES)
        else
            walker.answer()
        end
        spent = spent + STEP_FRAMES
    elseif needed() then
        walker.use_item(needed())
        spent = spent + STEP_FRAMES * 3
    elseif cursed() and find_in_bag(SUNWATER) then
        say("lifting the curse")
        walker.use_item(SUNWATER)
        spent = spent + STEP_FRAMES * 3
    elseif walker.versatile and rewear_due() then
        -- The bag's chores put on better equipment first, and what was taken off is better than
        -- nothing.
        say("putting on again what was taken off")
        repertoire.chore()
        rewear_due(true)
        spent = spent + STEP_FRAMES * 3
    end
    return spent, left_floor(floor)
end

local function floor_outcome(floor)
    frames(60)
    local now = walker.floor()
    if now == floor + 1 or (now == 0 and game("return BTL_GetLatestResult()") == NEXT_FLOOR) then
        return "left"
    end
    return "lost"
end

--- The first way to take from (x, z) over `ground` towards the nearest cell of `goals`, and the
--- steps to it; `taken` cells are stepped round, but a goal may be taken. Nil when none is reached.
local function route(ground, taken, goals, x, z)
    local start = key_of(x, z)
    local first, steps = {[start] = 0}, {[start] = 0}
    local queue, head = {{x, z}}, 1
    while head <= #queue do
        local cx, cz = queue[head][1], queue[head][2]
        local here = key_of(cx, cz)
        head = head + 1
        if goals[here] and here ~= start then
            return first[here], steps[here]
        end
        for index, offset in ipairs(OFFSETS) do
            local nx, nz = cx + offset[1], cz + offset[2]
            local nk = key_of(nx, nz)
            if first[nk] == nil and ground[nk] and (goals[nk] or not taken[nk]) then
                first[nk] = first[here] ~= 0 and first[here] or index
                steps[nk] = steps[here] + 1
                queue[#queue + 1] = {nx, nz}
            end
        end
    end
end

--- The first way to take from the player's cell over the floor's ground towards (x, z), or with
--- `beside` towards a cell beside it, diagonals too; whoever stands elsewhere is stepped round.
--- Answers the way and the steps; nil when no way leads there, or the player is there already.
function walker.way_to(x, z, beside)
    local ground, taken, goals = {}, {}, {}
    for _, spot in ipairs(floor_map(true).open) do
        ground[key_of(spot.x, spot.z)] = true
    end
    for _, unit in ipairs(floor_map().units) do
        each_cell(unit, function(cx, cz)
            taken[key_of(cx, cz)] = true
        end)
    end
    local reach = beside and 1 or 0
    for dx = -reach, reach do
        for dz = -reach, reach do
            local cell = key_of(x + dx, z + dz)
            goals[cell] = not (beside and taken[cell]) or nil
        end
    end
    local px, pz = walker.cell()
    if math.max(math.abs(px - x), math.abs(pz - z)) <= reach then
        return nil
    end
    local way, steps = route(ground, taken, goals, px, pz)
    if not way then
        way, steps = route(ground, {}, goals, px, pz)
    end
    return way, steps
end

--- Notes the things on `view` that were not there at the last look, `seen`, and lie no more than
--- NEAR_STEPS from (x, z): a player sees them turn up beside the party, and goes back for them.
--- `pickups` keeps them, as a set of cells, until they are stood on or gone. Answers what is seen now.
local function note_arrivals(view, seen, pickups, x, z)
    local now = {}
    for _, spot in ipairs(view and view.items or {}) do
        local cell = key_of(spot.x, spot.z)
        now[cell] = true
        if seen and not seen[cell] and math.abs(spot.x - x) <= NEAR_STEPS and
            math.abs(spot.z - z) <= NEAR_STEPS then
            pickups[cell] = true
        end
    end
    for cell in pairs(pickups) do
        if not now[cell] then
            pickups[cell] = nil
        end
    end
    return now
end

--- The first way to take from (x, z), over the cells in `map.open`, towards the nearest cell of the
--- map that is not known yet; nil when every edge of the map is known. The cells of `round` are
--- stepped round while another way leads on.
local function plan(map, x, z, round)
    local first = {[key_of(x, z)] = 0}
    local queue = {{x, z}}
    local head = 1
    while head <= #queue do
        local cx, cz = queue[head][1], queue[head][2]
        local way = first[key_of(cx, cz)]
        head = head + 1
        for index, offset in ipairs(OFFSETS) do
            local nx, nz = cx + offset[1], cz + offset[2]
            local nk = key_of(nx, nz)
            if first[nk] == nil then
                local taken = way ~= 0 and way or index
                if not map.open[nk] and not map.wall[nk] then
                    return taken
                end
                if map.open[nk] and not map.shut[nk] and not (round and round[nk]) then
                    first[nk] = taken
                    queue[#queue + 1] = {nx, nz}
                end
            end
        end
    end
    if round then
        return plan(map, x, z)
    end
end

--- Turns the player from (x, z) to a wall of the map beside it, but for the way `except`, which
--- costs no turn. Answers "free" when the player turned, "held" when it did not, so that a question
--- or something else holds it, "moved" when the wall let it by after all; nil without a wall.
local function turn_to_wall(map, x, z, except)
    for index, offset in ipairs(OFFSETS) do
        local beside = key_of(x + offset[1], z + offset[2])
        if index ~= except and map.wall[beside] then
            local nx, nz = walker.step(walker.keys.ways[index])
            if nx then
                map.wall[beside] = nil
                map.open[key_of(nx, nz)] = true
                return "moved"
            end
            return facing() == walker.facing[index] and "free" or "held"
        end
    end
end

--- Explores the floor until the party has left it. Answers "left" when it went on (to the next
--- floor, or out of the cleared hollow), "lost" when it was beaten, "stuck" when `limit` frames
--- were not enough. With `stay` it answers no to the stairs, and walks the floor for all of them.
function walker.explore_floor(limit, stay)
    local floor = walker.floor()
    -- Cells stood on; cells that would not let the player in; open cells that somebody keeps shut
    -- for now, with the blows struck at them.
    local map = {open = {}, wall = {}, shut = {}}
    walker.map = map
    -- Steps refused towards each cell: by somebody standing there, and by the player not turning.
    local blocked, held = {}, {}
    -- Things that turned up beside the party, the things seen at the last look, and the cells of
    -- the tricks met on this floor.
    local pickups, seen, met = {}, nil, {}
    -- Thorough, the stairs found are put off until the whole floor is known: their cell.
    local stairs, explored, was_weary = nil, not walker.thorough, false
    local spent = 0
    -- The camp's menus over the battle are the walker's own, and it closes them.
    local function gone()
        return left_floor(floor)
    end
    local function outcome()
        return floor_outcome(floor)
    end

    local x, z = walker.cell()
    map.open[key_of(x, z)] = true
    while spent < limit and not (walker.enough and walker.enough()) do
        if gone() then
            return outcome()
        end
        -- Beaten: the question that follows is answered, and the floor is left.
        while not gone() and spent < limit and not game("return BTL_IsPlayerAlive()") do
            key(walker.keys.attack)
            frames(STEP_FRAMES)
            spent = spent + STEP_FRAMES
        end
        if gone() then
            return outcome()
        end
        x, z = walker.cell()
        -- Badly hurt with nothing left to mend, or starving with nothing to eat, a thorough walker
        -- walks no further than the stairs, while that lasts.
        local hp, max_hp, hunger, max_hunger = gauges()
        local weary = hp and ((hp <= max_hp * WEARY and not find_in_bag(MEDICINE)) or
                              (hunger <= max_hunger * STARVING and not find_in_bag(FOOD)))
        local walking = not explored and not weary
        if weary and not explored and not was_weary then
            say("weary: to the stairs")
        end
        was_weary = weary
        -- The stairs underfoot are seen on the screen.
        local at_stairs = repertoire.spot_at((floor_map() or {}).stairs, x, z)
        if at_stairs then
            stairs = key_of(x, z)
        end
        local tended, left = tend(floor, stay or (at_stairs and walking))
        spent = spent + tended
        if left then
            return outcome()
        end
        local struck = walker.fight()
        spent = spent + SETTLE_FRAMES + STEP_FRAMES * struck + idle(struck)
        if gone() then
            return outcome()
        end
        x, z = walker.cell()
        map.open[key_of(x, z)] = true
        -- Before the unknown, the things that turned up beside the party and the tricks it knows
        -- of, over the cells it has stood on.
        local view = floor_map()
        seen = note_arrivals(view, seen, pickups, x, z)
        pickups[key_of(x, z)] = nil
        local goals, ground, round = {}, {}, known_traps(view, {})
        for cell in pairs(map.open) do
            ground[cell] = true
        end
        for cell in pairs(map.shut) do
            round[cell] = true
        end
        for _, set in ipairs({pickups, tricks_to_meet(view, met)}) do
            for cell in pairs(set) do
                -- Not where somebody keeps the way shut.
                if not map.shut[cell] then
                    goals[cell], ground[cell] = true, true
                end
            end
        end
        local index = route(ground, round, goals, x, z)
        if not index and not walking and stairs and not stay then
            index = route(ground, round, {[stairs] = true}, x, z)
        end
        index = index or plan(map, x, z, known_traps(view, {}))
        if not index and not explored then
            -- The whole floor is known: back to the stairs, if they were found.
            say("the floor is walked: to the stairs")
            explored = true
            index = stairs and not stay and route(ground, round, {[stairs] = true}, x, z)
        end
        if not index then
            -- Every edge of the map is known. What kept cells shut may have moved on, and what
            -- would not let the player in may have been somebody standing there: try them again.
            say("the map is closed: trying its edges again")
            map.wall, map.shut, blocked, held = {}, {}, {}, {}
            walker.attack()
            spent = spent + STEP_FRAMES
        else
            local target = key_of(x + OFFSETS[index][1], z + OFFSETS[index][2])
            local before = facing()
            local nx, nz = walker.step(walker.keys.ways[index])
            spent = spent + STEP_FRAMES + SETTLE_FRAMES
            if gone() then
                return outcome()
            end
            if nx then
                if nx - x == OFFSETS[index][1] and nz - z == OFFSETS[index][2] then
                    learn_facing(index, facing())
                end
                -- Carried off by something or not, the map stays the floor's.
                map.open[key_of(nx, nz)] = true
                meet_trick(floor_map(), met, nx, nz)
                blocked[target], held[target] = nil, nil
            else
                local now = facing()
                -- Straight ahead, where the look round does not point, somebody may stand: the
                -- player turns away to a wall and looks round from there.
                local screen = now == walker.facing[index] and before == now and
                                   not map.open[target] and turn_to_wall(map, x, z, index)
                local ahead = false
                if screen == "free" then
                    key(walker.keys.look)
                    frames(4)
                    ahead = facing() == walker.facing[index]
                end
                if (now ~= walker.facing[index] or screen == "held") and
                    (held[target] or 0) < BLOCKED_BLOWS then
                    -- The player did not even turn: something holds the player, or the turn
                    -- was still being played out. Waiting is the cure.
                    held[target] = (held[target] or 0) + 1
                    say("the step was held: waiting")
                    walker.attack()
                    spent = spent + STEP_FRAMES
                elseif screen == "moved" then
                    spent = spent + STEP_FRAMES
                elseif map.open[target] or ahead then
                    -- Somebody stands there.
                    blocked[target] = (blocked[target] or 0) + 1
                    if blocked[target] > BLOCKED_BLOWS then
                        map.shut[target] = map.open[target]
                        map.wall[target] = not map.open[target]
                    else
                        say("striking at " .. target)
                        walker.attack()
                        spent = spent + STEP_FRAMES
                    end
                    spent = spent + STEP_FRAMES
                else
                    map.wall[target] = true
                end
            end
        end
    end
    if gone() then
        return outcome()
    end
    if walker.enough and walker.enough() then
        return "enough"
    end
    local open, walls = 0, 0
    for _ in pairs(map.open) do
        open = open + 1
    end
    for _ in pairs(map.wall) do
        walls = walls + 1
    end
    say(("stuck with %d cells open and %d walls known"):format(open, walls))
    return "stuck"
end

--- Where the walk heads from (x, z) on `view`: the stairs, or with `hunt` a foe no more than that
--- many steps away first, then a thing lying on the floor as near, but for the cells in `stood`,
--- where the walker has stood already; with `stay`, or without stairs, the nearest foe anywhere.
--- Answers the way, or nil when there is nowhere to go.
local function next_way(ground, view, x, z, options, stood, met)
    local taken, foes, stairs, things = known_traps(view, {}), {}, {}, {}
    for _, unit in ipairs(view.units) do
        each_cell(unit, function(cx, cz)
            taken[key_of(cx, cz)] = true
            if is_foe(unit.side) then
                foes[key_of(cx, cz)] = true
            end
        end)
    end
    for _, spot in ipairs(view.stairs) do
        stairs[key_of(spot.x, spot.z)] = true
    end
    local to_foe, foe_steps = route(ground, taken, foes, x, z)
    if to_foe and (options.stay or #view.stairs == 0 or foe_steps <= (options.hunt or 0)) then
        return to_foe
    end
    for _, spot in ipairs(view.items or {}) do
        if not stood[key_of(spot.x, spot.z)] then
            things[key_of(spot.x, spot.z)] = true
        end
    end
    local to_thing, thing_steps = route(ground, taken, things, x, z)
    if to_thing and thing_steps <= (options.hunt or 0) then
        return to_thing
    end
    local to_trick, trick_steps = route(ground, taken, tricks_to_meet(view, met), x, z)
    if to_trick and trick_steps <= (options.hunt or 0) then
        return to_trick, true
    end
    if options.stay then
        return nil
    end
    if stairs[key_of(x, z)] then
        -- On stairs whose question was answered no: a step off and back asks again.
        local off = {}
        for _, offset in ipairs(OFFSETS) do
            off[key_of(x + offset[1], z + offset[2])] = true
        end
        return route(ground, taken, off, x, z)
    end
    -- Friends move on; when they stand in every way, the walk goes by them.
    return route(ground, taken, stairs, x, z) or route(ground, {}, stairs, x, z)
end

local function on_stairs(view, x, z)
    return repertoire.spot_at(view and view.stairs, x, z)
end

--- Walks the floor the way the radar of a mapped floor shows it, until the party has left it:
--- to the stairs, fighting the foes that stand beside it, and with `options.hunt` going for foes
--- and then for the things on the floor that many steps away or nearer first. With `options.stay` it answers no to the stairs and goes
--- for every foe instead. Answers "left", "lost" or "stuck" as `explore_floor` does.
function walker.walk_floor(limit, options)
    options = options or {}
    local floor = walker.floor()
    local ground = {}
    for _, spot in ipairs(floor_map(true).open) do
        ground[key_of(spot.x, spot.z)] = true
    end
    local spent = 0
    local function gone()
        return left_floor(floor)
    end
    local function outcome()
        return floor_outcome(floor)
    end
    -- Steps refused in a row: somebody stood in the way, or a question held the screen.
    local refused = 0
    -- The cells stood on: what still lies there was left, as when the bag is full. What turns up
    -- on one later is gone for again.
    local stood = {}
    -- The things seen at the last look, the pieces that the bag held then, and the cells of the
    -- tricks met on this floor.
    local seen, bag_before, met = nil, bag_pieces(), {}
    while spent < limit do
        if gone() then
            return outcome()
        end
        while not gone() and spent < limit and not game("return BTL_IsPlayerAlive()") do
            key(walker.keys.attack)
            frames(STEP_FRAMES)
            spent = spent + STEP_FRAMES
        end
        if gone() then
            return outcome()
        end
        -- Only the stairs, a refused step, a need of the bag or a piece to put on again ask
        -- whether the screen is free: a question such as the stairs' holds it, and is answered.
        local x, z = walker.cell()
        if refused > 0 or needed() or on_stairs(floor_map(), x, z) or
            (walker.versatile and rewear_due()) then
            local tended, left = tend(floor, options.stay)
            spent = spent + tended
            if left then
                return outcome()
            end
        end
        local struck = walker.fight()
        spent = spent + SETTLE_FRAMES + STEP_FRAMES * struck + idle(struck)
        if gone() then
            return outcome()
        end
        x, z = walker.cell()
        local view = floor_map()
        -- What the bag lost that turned up beside the party, a trick shook out: it is gone for
        -- again, though it lies where the party has stood.
        local now, bag_now = {}, bag_pieces()
        for _, spot in ipairs(view and view.items or {}) do
            local cell = key_of(spot.x, spot.z)
            now[cell] = true
            if seen and not seen[cell] and bag_now < bag_before and
                math.abs(spot.x - x) <= NEAR_STEPS and math.abs(spot.z - z) <= NEAR_STEPS then
                stood[cell] = nil
            end
        end
        seen, bag_before = now, bag_now
        stood[key_of(x, z)] = true
        local way, to_trick = nil, false
        if view then
            way, to_trick = next_way(ground, view, x, z, options, stood, met)
        end
        local nx, nz = nil, nil
        if way then
            nx, nz = walker.step(walker.keys.ways[way])
        end
        if nx then
            meet_trick(floor_map(), met, nx, nz)
            refused = 0
        else
            -- Held, or with nowhere to go: the turn is waited out. Kept from the tricks a few
            -- times over, the walker leaves them for this floor.
            refused = refused + 1
            if to_trick and refused >= TRICK_REFUSALS then
                for cell in pairs(tricks_to_meet(view, met)) do
                    met[cell] = true
                end
            end
            say(way and "the step was refused: waiting" or "nowhere to go: waiting")
            walker.attack()
        end
        spent = spent + STEP_FRAMES + SETTLE_FRAMES
    end
    if gone() then
        return outcome()
    end
    say("stuck")
    return "stuck"
end

--- Walks down the dungeon that the party has gone into, each floor as `walk_floor` walks it with
--- `options`, in at most `limit` frames. Answers "there" on reaching floor `stop_at`, "left" when
--- the party came out at the bottom, and else how its last floor ended ("lost", "stuck").
function walker.descend(stop_at, limit, options)
    while true do
        check.eventually(function() return top() == "Battle" end, 600)
        local dungeon, floor = game("return GetVar('Dungeon')"), walker.floor()
        if floor == stop_at then
            return "there"
        end
        frames(60)
        local outcome = walker.walk_floor(limit, options)
        print(("%d-%d: %s at level %d"):format(dungeon, floor, outcome,
                                               game("return BTL_GetPlayerLevel()")))
        if outcome ~= "left" or walker.floor() == 0 then
            return outcome
        end
    end
end

-- Frames of a walk on the nest between looks at whether its boss has fallen.
local BOSS_ROUND = 600

--- Fights on the nest, walking it with `options`, until its boss has fallen and the party has left
--- it, or `limit` frames have gone by; with `options.hurt`, the leader drinks from the bag below
--- that share of its life. Answers the frames spent.
function walker.fight_boss(limit, options)
    local spent = 0
    hurt = options and options.hurt or HURT
    while top() == "Battle" and walker.floor() ~= 0 and spent < limit do
        walker.walk_floor(BOSS_ROUND, options)
        spent = spent + BOSS_ROUND
    end
    hurt = HURT
    return spent
end

--- Tries a step each way of `names` in turn, the screen free before each; answers whether one
--- took the leader away.
function walker.step_any(names)
    for _, name in ipairs(names) do
        walker.screen_free()
        if walker.step(name) then
            return true
        end
    end
    return false
end

--- The creature of `id` beside the leader, or nil.
function walker.beside(id)
    local x, z = walker.cell()
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and math.abs(unit.x - x) <= 1 and math.abs(unit.z - z) <= 1 then
            return unit
        end
    end
end

--- Turns the leader to `unit` by the key that turns from foe to foe.
function walker.face(unit)
    local steps = {[0] = {0, -1}, [1] = {1, -1}, [2] = {1, 0}, [3] = {1, 1}, [4] = {0, 1},
                   [5] = {-1, 1}, [6] = {-1, 0}, [7] = {-1, -1}}
    for _ = 1, 8 do
        local x, z = walker.cell()
        local step = steps[game("return BTL_GetPlayerDir()")]
        if x + step[1] == unit.x and z + step[2] == unit.z then
            return
        end
        key("Tab")
        frames(10)
    end
end

return walker
