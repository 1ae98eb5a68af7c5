-- What a player does in a fight besides the plain blow, by the battle's menu: local repertoire =
-- require "repertoire"
--
-- Facing a foe, the leader uses her skills from the skill list in turn, the one used least first,
-- with plain blows between; hurt, she mends with a skill that mends; now and then she throws a
-- pebble or a thing she does not know at the foe, or holds out to it a thing that works on the
-- creature ahead, such as a friendship biscuit or muddle dust, by the menus or by the number key
-- she has put it on. Between fights she does what needs no foe: a skill that calls, warps or
-- moves, a row of the calls or of the wishes, and the bag's chores: better equipment put on, the
-- piece it replaces given to the partner or put down, an oakheart cake eaten, a tool used on its
-- thing (an unknown thing looked at through the looking glass, a spare piece sent home by the
-- carrier finch), a scroll read, a cure drunk, an unknown thing tried, a thing put down and seen
-- to where it lies, things put on the number keys, a look through the pages of a list, a look at
-- the table of the keys, and Tobin put in front for a while, who fights with his own skills.
-- Everything goes through the menus and keys; the game is only asked. A tally counts what was
-- used, by name.
local ledger = require "ledger"

local repertoire = {}

--- The entries that a page of the belongings lists; the arrows down the list stay on its page.
repertoire.PAGE = 10

-- The rows of the battle's menu, and the keys that move in it.
local BELONGINGS, UNDERFOOT, SKILLS, WISHES, CALLS = 1, 2, 3, 5, 6
local OPEN, DOWN, CONFIRM = "Escape", "Down", "Enter"
-- The key that shows the table of the battle's keys, and hides it again, and the key that puts
-- the next member of the party in front.
local GUIDE, NEXT_MEMBER = "F2", "Z"
-- Frames for a menu to open, and for a turn to be played out after a deed.
local MENU_FRAMES, DEED_FRAMES = 15, 40

-- The action types of the skill rows, as `skills()` tells them, that mend or lift the party...
local SUPPORT = {[3] = true, [5] = true, [58] = true, [79] = true, [80] = true, [83] = true}
-- ... that need no foe: warps, summons and calls, dashes, traps laid, repositions...
local FREE = {
    [7] = true, [12] = true, [13] = true, [16] = true, [20] = true, [41] = true, [55] = true,
    [59] = true, [63] = true, [66] = true, [71] = true, [73] = true, [75] = true, [77] = true,
    [90] = true,
}
-- ... of which these send home the companions on the floor, the partner too...
local SENDS_HOME = {[12] = true, [71] = true, [75] = true}
-- ... and that a player would not choose to win a fight: a retreat out of the dungeon, giving up
-- the map, the bag or what is worn.
local NEVER = {
    [17] = true, [27] = true, [29] = true, [32] = true, [34] = true, [68] = true, [70] = true,
}
-- The skill that opens the roster of companions to call, and the plain blow.
local SUMMON_SKILL, PLAIN_BLOW = 0x1000002C, 0x10000001
-- The things that mend hunger and hurts, which the walker keeps for its needs.
local KEPT = {[0x06000001] = true, [0x06000002] = true, [0x06000100] = true, [0x06100001] = true}
-- The class of the scrolls, the first three hex digits of their ids.
local SCROLL_CLASS = 0x062
-- Things that work on the creature ahead, which a player holds out or blows at a foe rather than
-- using them alone: the friendship biscuit, shrinking dew, muddle dust, weary dust, the shiny
-- button and the whisking feather; and acorn-cap tea, drunk with a foe ahead so that its blows
-- miss the shrunken leader.
local AT_FOE = {
    [0x06000101] = true, [0x06200442] = true, [0x06200444] = true, [0x06200501] = true,
    [0x06200502] = true, [0x06200C00] = true, [0x06100C00] = true,
}
-- Of those, what the leader takes herself: the tea.
local ON_SELF = {[0x06100C00] = true}
-- Of those, what stops a creature growing, which a player sprinkles on a boss as soon as she
-- grows: shrinking dew. The conditions by which she grows, and by which she cannot.
local STUNTS = {[0x06200442] = true}
local GROWTH, STUNTED = 0x2400002D, 0x24000038
-- Cures that a player drinks between fights to shake off what ails the party: mint tea and
-- sunwater.
local CURES = {[0x06100002] = true, [0x06100100] = true}
-- Tools that work on another thing of the bag, chosen from the list that they open: the looking
-- glass shows what an unknown thing is, the carrier finch sends a thing home to the chest, the
-- keen ribbon makes the leader's weapon keen. Each is used only when the bag holds its thing.
local LOOKING_GLASS, CARRIER_FINCH, KEEN_RIBBON = 0x06200008, 0x06200381, 0x06200382
local TOOLS = {[LOOKING_GLASS] = true, [CARRIER_FINCH] = true, [KEEN_RIBBON] = true}
-- The oakheart cake, which fills the eater and makes her sturdier for the rest of the dungeon:
-- eaten as soon as the leader is a little hungry, rather than kept for when the bag holds nothing
-- else.
local OAKHEART_CAKE, PECKISH = 0x06000100, 0.9
-- The number keys that hold a thing of the bag: a thing thrown or held out at foes, and a tool.
-- The walker's own key, 1, opens their list to see that the screen is free.
local AT_FOE_KEY, TOOL_KEY = "2", "3"
-- The members of the party: the leader wears first, the partner is given what she passes on.
local LEADER, PARTNER = 10, 20
-- Below these shares of her hit points the leader mends first, at a foe and between fights.
local HURT, SCRATCHED = 0.5, 0.7
-- Every so many deeds at a foe, one is a throw, and one a skill that needs no foe.
local THROW_EVERY, FREE_EVERY = 5, 9
-- Of every THROW_EVERY deeds at a foe, this one holds out a thing that works on the foe ahead.
local HOLD_OUT_AT = 3

--- What was used, by name: `skills`, `calls`, `wishes` and `items`, each name with its count;
--- and under `taken`, the pieces and the coins that foes took from the party in a fight.
repertoire.tally = {skills = {}, calls = {}, wishes = {}, items = {}, taken = {}}

--- Whether the things held out at foes are looked for on every page of the bag, not only the
--- first: a player who keeps in mind all that the party carries.
repertoire.whole_bag = false

-- The things that have been held out or taken, by id.
local held = {}

--- Called with a line of text on what is done, when a script sets it.
repertoire.trace = nil

local function say(text)
    if repertoire.trace then
        repertoire.trace(text)
    end
end

local function count(kind, name)
    local list = repertoire.tally[kind]
    list[name] = (list[name] or 0) + 1
end

--- The tally as lines of text, one for each kind: names and counts, the names in order.
function repertoire.tally_lines()
    local lines = {}
    for _, kind in ipairs({"skills", "calls", "wishes", "items", "taken"}) do
        local names = {}
        for name in pairs(repertoire.tally[kind]) do
            names[#names + 1] = name
        end
        table.sort(names)
        for index, name in ipairs(names) do
            names[index] = ("%s %d"):format(name, repertoire.tally[kind][name])
        end
        lines[#lines + 1] = ("%s %s: %s"):format(kind, kind == "taken" and "by foes" or "used",
                                                  #names > 0 and table.concat(names, ", ") or "none")
    end
    return lines
end

function repertoire.print_tally()
    for _, line in ipairs(repertoire.tally_lines()) do
        print(line)
    end
end

--- Closes whatever menus are open, back to the battle: the camp's, and the system's screens
--- that a row of them may have opened.
local function close_menus()
    for _ = 1, 10 do
        if top() ~= "Camp" and top() ~= "SystemMenu" then
            return
        end
        key(OPEN)
        frames(10)
    end
end

--- Opens the battle's menu once the last turn has been played out; false when it would not open.
local function open_menu()
    for _ = 1, 6 do
        if top() == "Camp" then
            return true
        end
        if top() ~= "Battle" then
            return false
        end
        key(OPEN)
        frames(MENU_FRAMES)
    end
    return top() == "Camp"
end

--- Moves down to `row` of the open list, counted from 1, and takes it.
local function take(row)
    for _ = 2, row do
        key(DOWN)
        frames(2)
    end
    key(CONFIRM)
    frames(20)
end

--- Opens the battle menu and takes its `row`; answers whether that opened a list. A row that
--- opens nothing (the belongings while a turn still plays out) leaves the cursor on the menu,
--- where the rows further down would open the settings or the save: the menus are closed then.
local function open_list(row)
    if not open_menu() then
        return false
    end
    local depth = camp_nodes()
    take(row)
    if camp_nodes() <= depth then
        close_menus()
        return false
    end
    return true
end

--- Opens the battle menu's `row` and takes `entry` of the list it opens. Answers whether the deed
--- went through: the menus closed by themselves, as they do once a turn is decided.
local function take_in_menu(row, entry, then_first)
    if not open_list(row) then
        return false
    end
    take(entry)
    -- A row that opens a list of its own, such as the roster of companions, takes its first.
    if then_first and top() == "Camp" then
        take(1)
    end
    local done = top() ~= "Camp"
    close_menus()
    frames(DEED_FRAMES)
    return done
end

-- How often each skill was used in this process, by id, to choose the one used least.
local uses = {}

local function mends(row)
    return SUPPORT[row.type] == true
end

--- The rows of `list` that pass `wanted(row)` and can be used now: each {row =, skill =}. But for
--- a mend, a skill leaves the MP that the cheapest mend of the skill list takes, as a player keeps
--- enough to mend with.
local function usable_rows(list, wanted)
    local rows, mp = skills(list)
    local reserve = math.huge
    for _, row in ipairs(skills("skills") or {}) do
        if row.id ~= 0 and mends(row) then
            reserve = math.min(reserve, math.max(row.cost, 0))
        end
    end
    reserve = reserve == math.huge and 0 or reserve
    local found = {}
    for index, row in ipairs(rows or {}) do
        local kept = mends(row) and 0 or reserve
        if row.id ~= 0 and row.usable and wanted(row) and mp - math.max(row.cost, 0) >= kept then
            found[#found + 1] = {row = index, skill = row}
        end
    end
    return found
end

local function least_used(found)
    local best
    for _, entry in ipairs(found) do
        if not best or (uses[entry.skill.id] or 0) < (uses[best.skill.id] or 0) then
            best = entry
        end
    end
    return best
end

--- Uses the least used row of `list` that passes `wanted`; answers whether one was used.
local function use_from(list, kind, wanted)
    local chosen = least_used(usable_rows(list, wanted))
    if not chosen then
        return false
    end
    local menu_row = list == "wishes" and WISHES or list == "calls" and CALLS or SKILLS
    local done = take_in_menu(menu_row, chosen.row, chosen.skill.id == SUMMON_SKILL)
    say(("%s %s: %s"):format(list, chosen.skill.name, tostring(done)))
    uses[chosen.skill.id] = (uses[chosen.skill.id] or 0) + 1
    if done then
        count(kind, chosen.skill.name)
    end
    return done
end

local function at_foe(row)
    return row.id ~= PLAIN_BLOW and not SUPPORT[row.type] and not FREE[row.type] and
               not NEVER[row.type]
end

--- Whether the party is down the Ember Vault, where a call would send the partner home before
--- the Cinder Owl's nest.
local function in_the_vault()
    return game("return GetVar('Dungeon')") == 2
end

local function no_foe(row)
    return FREE[row.type] == true and not (SENDS_HOME[row.type] and in_the_vault())
end

--- The bag's entries, each with its page of the belongings (from 0) and its row there: each page
--- begins with a row that puts the list in order. Only the first page's, unless `all`.
local function bag(all)
    local entries = {}
    for index, entry in ipairs(ledger.entries("bag")) do
        if all or index <= repertoire.PAGE then
            entry.page = math.floor((index - 1) / repertoire.PAGE)
            entry.row = (index - 1) % repertoire.PAGE + 2
            entries[index] = entry
        end
    end
    return entries
end

--- Turns the open list on by `page` pages, then moves down to its `row` and takes it.
local function take_on_page(page, row)
    for _ = 1, page do
        key("Right")
        frames(MENU_FRAMES)
    end
    take(row)
end

--- The commands of an item in a battle, in order, as the belongings list them: the three ways
--- of throwing (toss, scatter, hurl) follow one another.
local function commands(entry)
    if entry.kind == "missile" then
        return {toss = 1, scatter = 2, hurl = 3, put = 4}
    elseif entry.kind == "weapon" or entry.kind == "armour" or entry.kind == "accessory" then
        return {equip = 1, give = 2, toss = 3, scatter = 4, hurl = 5, put = 6}
    end
    return {use = 1, toss = 2, scatter = 3, hurl = 4, put = 5}
end

--- The commands of a thing lying underfoot, in order, as the Underfoot row lists them: a thing
--- to wear may be put on by either friend.
local function floor_commands(entry)
    if entry.kind == "missile" then
        return {toss = 1, scatter = 2, hurl = 3, take = 4}
    elseif entry.kind == "weapon" or entry.kind == "armour" or entry.kind == "accessory" then
        return {equip = 1, toss = 3, scatter = 4, hurl = 5, take = 6}
    end
    return {use = 1, toss = 2, scatter = 3, hurl = 4, take = 5}
end

-- The ways of throwing, taken in turn.
local THROWS = {"toss", "scatter", "hurl"}
local throws = 0

--- The next way of throwing.
local function next_throw()
    throws = throws + 1
    return THROWS[(throws - 1) % #THROWS + 1]
end

--- Whether one of `spots` of the floor's map (its stairs, its things) lies at (x, z).
function repertoire.spot_at(spots, x, z)
    for _, spot in ipairs(spots or {}) do
        if spot.x == x and spot.z == z then
            return true
        end
    end
    return false
end

--- Whether a thing lies on the leader's cell.
local function thing_underfoot()
    local map = floor_map()
    return repertoire.spot_at(map and map.items, game("return BTL_GetPlayerX(), BTL_GetPlayerZ()"))
end

--- Whether the bag, or what the party wears, differs from `before`.
--- Takes the bag's entry at `index` in the open list of a tool, which shows the whole bag, ten to
--- a page and no row before them.
local function take_tool_row(index)
    take_on_page(math.floor((index - 1) / repertoire.PAGE), (index - 1) % repertoire.PAGE + 1)
end

local function bag_changed(before)
    local after = items("bag")
    local changed = #after ~= #before
    for index = 1, math.min(#before, #after) do
        local was, now = before[index], after[index]
        changed = changed or was.id ~= now.id or was.stack ~= now.stack or was.owner ~= now.owner
    end
    return changed
end

--- Gives `command` to the bag's `entry` through the belongings, or with `underfoot` to the same
--- thing lying at the leader's feet through the Underfoot row; answers whether the bag changed.
--- A tool that works on another thing takes the bag's entry at `target_row` in its list.
local function item_deed(entry, command, underfoot, target_row)
    local before = items("bag")
    local row = (underfoot and floor_commands or commands)(entry)[command]
    if not row or (underfoot and not thing_underfoot()) or
        not open_list(underfoot and UNDERFOOT or BELONGINGS) then
        return false
    end
    if not underfoot then
        take_on_page(entry.page, entry.row)
    end
    take(row)
    -- A tool that works on another thing lists the whole bag, ten to a page: the thing's row is
    -- taken, else the first.
    if command == "use" and top() == "Camp" and camp_nodes() > 3 then
        take_tool_row(target_row or 1)
    end
    close_menus()
    frames(DEED_FRAMES)
    -- A thing used where it lies leaves the bag as it was, and the floor bare.
    local changed = bag_changed(before) or (underfoot == true and not thing_underfoot())
    local name = game(("return DAT_ToName(%d)"):format(entry.id)) or ("%x"):format(entry.id)
    local deed = underfoot and command .. " underfoot" or command
    say(("%s %s: %s"):format(deed, name, tostring(changed)))
    if changed then
        count("items", ("%s (%s)"):format(name, deed))
    end
    return changed
end

local function worth(entry)
    local power = entry.power == entry.power and entry.power or 0
    return power + entry.level
end

--- The piece of `kind` that `member` wears, or nil.
local function worn(entries, member, kind)
    for _, entry in ipairs(entries) do
        if entry.owner == member and entry.kind == kind then
            return entry
        end
    end
end

-- Pieces that a member could not put on, by id and level, so that they are not tried again.
local refused = {}

--- The best piece of the bag that is better for `member` than what they wear, or nil.
local function better_piece(entries, member)
    local best
    for _, entry in ipairs(entries) do
        local kind = entry.kind
        if entry.owner == 0 and (kind == "weapon" or kind == "armour" or kind == "accessory") and
            not refused[member .. ":" .. entry.id .. ":" .. entry.level] then
            local on = worn(entries, member, kind)
            if (not on or worth(entry) > worth(on)) and (not best or worth(entry) > worth(best)) then
                best = entry
            end
        end
    end
    return best
end

--- Whether `entry` is a piece that one of the friends may still put on: a found weapon or garment
--- is worn, not thrown, until both have tried it.
local function wearable(entry)
    local kind = entry.kind
    if kind ~= "weapon" and kind ~= "armour" and kind ~= "accessory" then
        return false
    end
    local key = ":" .. entry.id .. ":" .. entry.level
    return not (refused[LEADER .. key] and refused[PARTNER .. key])
end

--- Whether a player would use `entry` of the bag on its own, between fights: a scroll, a cure or
--- a thing not yet known, but neither what the walker keeps for its needs, nor a tool that works
--- on another thing, nor, once it is known, a thing that works on a foe.
local function used_alone(entry)
    if entry.kind ~= "consumable" or KEPT[entry.id] or (entry.known and TOOLS[entry.id]) then
        return false
    end
    if not entry.known then
        return true
    end
    return not AT_FOE[entry.id] and
               (math.floor(entry.id / 0x100000) == SCROLL_CLASS or CURES[entry.id] == true)
end

-- Tools that did not work on their thing, by the tool's id and the thing's: not tried again.
local unworked = {}

--- Whether neither friend would wear the piece `entry`: each has tried it.
local function unwanted(entry)
    local piece = ":" .. entry.id .. ":" .. entry.level
    return refused[LEADER .. piece] and refused[PARTNER .. piece]
end

--- Whether the piece `entry` of `entries` is a spare: known, worn by nobody, and no better than
--- what each friend wears of its kind.
local function spare(entries, entry)
    local kind = entry.kind
    if not entry.known or entry.owner ~= 0 or
        (kind ~= "weapon" and kind ~= "armour" and kind ~= "accessory") then
        return false
    end
    for _, member in ipairs({LEADER, PARTNER}) do
        local on = worn(entries, member, kind)
        if not on or worth(entry) > worth(on) then
            return false
        end
    end
    return true
end

--- The entry of `entries` that the tool `tool` would work on, or nil: for the looking glass a
--- thing not yet known, for the carrier finch goods to sell, which a defeat would lose, or else a
--- spare piece, sent home to the chest, for the keen ribbon the weapon that the leader holds.
--- Its row in the tool's list is its place in the bag, which that list shows whole.
local function tool_target(tool, entries)
    if tool == CARRIER_FINCH then
        for index, entry in ipairs(entries) do
            if entry.kind == "goods" and not unworked[tool .. ":" .. entry.id] then
                return entry, index
            end
        end
    end
    for index, entry in ipairs(entries) do
        local fits
        if tool == LOOKING_GLASS then
            fits = not entry.known
        elseif tool == CARRIER_FINCH then
            fits = spare(entries, entry)
        elseif tool == KEEN_RIBBON then
            fits = entry.kind == "weapon" and entry.owner == LEADER
        end
        if fits and not unworked[tool .. ":" .. entry.id] then
            return entry, index
        end
    end
end

-- The things put on the number keys, by key: the id put there; and the things that would not
-- go on one, by id.
local on_key, unkeyed = {}, {}

--- Puts the bag's `entry` on the number key `digit` through the belongings, as a player does:
--- the number key on its row opens the choice of whose keys it goes on, and the first, both
--- friends', is taken. It takes no turn; answers whether the choice opened.
local function put_on_key(entry, digit)
    if not open_list(BELONGINGS) then
        return false
    end
    for _ = 1, entry.page do
        key("Right")
        frames(MENU_FRAMES)
    end
    for _ = 2, entry.row do
        key(DOWN)
        frames(2)
    end
    local lists = camp_nodes()
    key(digit)
    frames(20)
    local opened = camp_nodes() > lists
    if opened then
        key(CONFIRM)
        frames(20)
        on_key[digit] = entry.id
    end
    close_menus()
    local name = game(("return DAT_ToName(%d)"):format(entry.id)) or ("%x"):format(entry.id)
    say(("key %s for %s: %s"):format(digit, name, tostring(opened)))
    if opened then
        count("items", ("%s (on key %s)"):format(name, digit))
    else
        unkeyed[entry.id] = true
    end
    return opened
end

--- Uses what the number key `digit` holds, by the key: the list of the keys opens on its row,
--- which is taken, and a tool's list takes `target_row`. Answers whether the bag changed.
local function use_by_key(digit, target_row)
    local id = on_key[digit]
    local before = items("bag")
    key(digit)
    for _ = 1, 20 do
        frames(1)
        if top() == "Camp" then
            break
        end
    end
    if top() ~= "Camp" then
        return false
    end
    local depth = camp_nodes()
    key(CONFIRM)
    frames(20)
    if target_row and top() == "Camp" and camp_nodes() > depth then
        take_tool_row(target_row)
    end
    close_menus()
    frames(DEED_FRAMES)
    local changed = bag_changed(before)
    local name = game(("return DAT_ToName(%d)"):format(id)) or ("%x"):format(id)
    say(("key %s, %s: %s"):format(digit, name, tostring(changed)))
    if changed then
        count("items", ("%s (by key %s)"):format(name, digit))
    end
    return changed
end

--- Whether the thing on the number key `digit` is in the bag.
local function key_holds(digit)
    local id = on_key[digit]
    for _, entry in ipairs(items("bag")) do
        if entry.id == id then
            return true
        end
    end
    return false
end

--- Uses the tool `entry` on its thing `target` (at `index` in the bag): by its number key when it
--- is on one, else through the belongings. Answers whether it worked.
local function use_tool(entry, target, index)
    local worked
    if on_key[TOOL_KEY] == entry.id then
        worked = use_by_key(TOOL_KEY, index)
    else
        worked = item_deed(entry, "use", false, index)
    end
    if not worked then
        unworked[entry.id .. ":" .. target.id] = true
    end
    return worked
end

--- One of the bag's chores, if it has one: better equipment put on by the leader or given to the
--- partner, the oakheart cake eaten when the leader is peckish, a tool used on its thing (a
--- thing not yet known looked at, a piece that nobody wears sent home, the leader's weapon made
--- keen), a piece that neither wants put down, a scroll read, a cure drunk, an unknown thing
--- tried. Answers whether something was done.
function repertoire.chore()
    local entries = bag()
    for _, member in ipairs({LEADER, PARTNER}) do
        local piece = better_piece(entries, member)
        if piece then
            local command = member == LEADER and "equip" or "give"
            if item_deed(piece, command) then
                return true
            end
            refused[member .. ":" .. piece.id .. ":" .. piece.level] = true
        end
    end
    -- The cake and the tools are looked for on every page of the bag.
    local whole = bag(true)
    local _, _, hunger, max_hunger = gauges()
    for _, entry in ipairs(whole) do
        -- With the whole bag in mind, a thing that the leader takes herself is tried once found.
        if repertoire.whole_bag and ON_SELF[entry.id] and entry.known and not held[entry.id] then
            held[entry.id] = true
            return item_deed(entry, "use")
        end
        if entry.id == OAKHEART_CAKE and hunger and hunger < max_hunger * PECKISH then
            return item_deed(entry, "use")
        end
        if TOOLS[entry.id] and entry.known then
            local target, index = tool_target(entry.id, whole)
            if target and use_tool(entry, target, index) then
                return true
            end
        end
    end
    for _, entry in ipairs(entries) do
        local equipment = entry.kind == "weapon" or entry.kind == "armour" or
                              entry.kind == "accessory"
        if equipment and entry.owner == 0 and unwanted(entry) then
            return item_deed(entry, "put")
        end
        if used_alone(entry) then
            return item_deed(entry, "use")
        end
    end
    return false
end

--- Puts a thing of the bag down, as a player sorting out the bag does, and deals with it where
--- it lies through the Underfoot row: a scroll or a thing not yet known is used there, a piece
--- better than the leader's is put on, a missile is thrown from there, anything else is picked up
--- again. Answers whether something was done.
function repertoire.underfoot()
    if thing_underfoot() then
        return false
    end
    local entries = bag()
    local chosen
    for _, entry in ipairs(entries) do
        if entry.owner == 0 and not KEPT[entry.id] then
            chosen = entry
            break
        end
    end
    if not chosen or not item_deed(chosen, "put") then
        return false
    end
    local command, target_row = "take", nil
    if TOOLS[chosen.id] and chosen.known then
        -- A tool works from where it lies on its thing in the bag, if the bag holds one.
        local target, index = tool_target(chosen.id, bag())
        if target then
            command, target_row = "use", index
        end
    elseif used_alone(chosen) then
        command = "use"
    elseif better_piece(entries, LEADER) == chosen then
        command = "equip"
    elseif chosen.kind == "missile" then
        -- A stone is thrown on from where it lies, and lands further on the way.
        command = next_throw()
    end
    return item_deed(chosen, command, true, target_row) or item_deed(chosen, "take", true)
end

--- The member in front.
local function leader()
    return game("return BTL_GetActivePlayer()")
end

--- Puts the other friend in front, by the key for the next member, so that Tobin leads for a
--- while with his own skills; the next pastime puts Maren in front again. Answers whether the
--- member in front changed; it takes no turn.
function repertoire.switch_leader()
    local before = leader()
    key(NEXT_MEMBER)
    frames(MENU_FRAMES * 4)
    local now = leader()
    say(("leader %d to %d"):format(before, now))
    return false, now ~= before
end

--- A look at the table of the battle's keys, which the guide key opens and closes again, then
--- things put on the number keys and a look through a list; it takes no turn.
function repertoire.guide()
    key(GUIDE)
    frames(MENU_FRAMES * 2)
    key(GUIDE)
    frames(MENU_FRAMES)
    repertoire.keys()
    repertoire.browse()
    return false
end

-- Things that would not be thrown, by id: they are not tried again.
local unthrown = {}

--- A thing of the bag to throw at a foe: a missile, or a thing not yet known.
local function throwable()
    for _, entry in ipairs(bag()) do
        if not unthrown[entry.id] and not KEPT[entry.id] and
            (entry.kind == "missile" or (not entry.known and entry.owner == 0 and not wearable(entry))) then
            return entry
        end
    end
end

-- Things that would not be held out to a foe, by id: they are not tried again.
local unheld = {}

--- A thing of the bag that works on the creature ahead, known as such. At a boss, whose fight
--- measures what the party itself can do, only what the leader takes herself.
--- With `untried`, only a thing that has not been held out yet.
local function held_out(untried)
    local boss = game("return BTL_IsBossAlive()")
    for _, entry in ipairs(bag(repertoire.whole_bag)) do
        if entry.known and AT_FOE[entry.id] and not unheld[entry.id] and
            (not boss or ON_SELF[entry.id]) and not (untried and held[entry.id]) then
            return entry
        end
    end
end

--- Whether a boss on the floor grows, and nothing stops her yet.
local function boss_grows()
    local view = floor_map()
    for _, unit in ipairs(view and view.units or {}) do
        if unit.side == "boss" then
            local grows, stunted = false, false
            for _, id in ipairs(unit.conditions or {}) do
                grows = grows or id == GROWTH
                stunted = stunted or id == STUNTED
            end
            if grows and not stunted then
                return true
            end
        end
    end
    return false
end

--- A thing of the bag that stops the boss ahead growing, when she grows; nil else.
local function growth_answer(side)
    if side ~= "boss" or not boss_grows() then
        return nil
    end
    for _, entry in ipairs(bag(true)) do
        if entry.known and STUNTS[entry.id] and not unheld[entry.id] then
            return entry
        end
    end
end

--- Puts things on the number keys once the bag holds them, as a player does: the first thing to
--- throw or hold out at foes on one key, a tool on another. It takes no turn.
function repertoire.keys()
    for _, digit in ipairs({AT_FOE_KEY, TOOL_KEY}) do
        if not key_holds(digit) then
            for _, entry in ipairs(bag(digit == TOOL_KEY)) do
                -- Only a thing that the friends know goes on a key.
                local fits = digit == TOOL_KEY and TOOLS[entry.id] or
                                 (digit == AT_FOE_KEY and (entry.kind == "missile" or AT_FOE[entry.id]))
                if fits and entry.known and not unkeyed[entry.id] and put_on_key(entry, digit) then
                    break
                end
            end
        end
    end
    return false
end

-- The lists that a look through takes in turn, by their rows in the battle's menu.
local BROWSED = {BELONGINGS, SKILLS, WISHES, CALLS}
local browsed = 0

--- A look through the next of the battle menu's lists, as a player does: its pages turned on and
--- back. It takes no turn.
function repertoire.browse()
    browsed = browsed + 1
    local row = BROWSED[(browsed - 1) % #BROWSED + 1]
    if open_list(row) and top() == "Camp" then
        for _, turn in ipairs({"Right", "Left"}) do
            key(turn)
            frames(MENU_FRAMES)
        end
        say(("browsed row %d"):format(row))
    end
    close_menus()
    return false
end

-- Throws and holdings out made by a number key or by the belongings, in turn.
local by_key = false

--- Throws `thing` at the foe, or holds it out with `command` "use": by its number key every other
--- time when it is on one, else through the belongings. Answers whether it left the bag.
local function at_foe_deed(thing, command)
    by_key = not by_key
    if by_key and on_key[AT_FOE_KEY] == thing.id then
        return use_by_key(AT_FOE_KEY)
    end
    return item_deed(thing, command)
end

--- Holds `thing` out to the foe; answers whether it left the bag. One that did not is not tried
--- again.
local function hold_out(thing)
    if at_foe_deed(thing, "use") then
        held[thing.id] = true
        return true
    end
    unheld[thing.id] = true
    return false
end

-- Deeds done at foes in this process.
local deeds = 0

local function pieces()
    local count = 0
    for _, entry in ipairs(items("bag")) do
        count = count + math.max(entry.stack, 1)
    end
    return count, game("return DAT_GetSigned(3)")
end

--- A turn at the foe that the leader faces, on the `side` that the radar shows it: a skill that
--- mends when she is hurt; else every other turn one of her skills, the one used least; now and
--- then a throw, a thing held out, or a skill that needs no foe; else `blow()`, the plain blow.
--- What the bag or the purse lost in the turn, but for a thing thrown or held out, a foe took: the
--- tally counts it.
function repertoire.turn_at_foe(blow, side)
    local bag, purse = pieces()
    local done, thrown = repertoire.deed_at_foe(side)
    if not done then
        blow()
    end
    local now_bag, now_purse = pieces()
    if now_bag < bag and not thrown then
        count("taken", "pieces")
    end
    if now_purse < purse then
        count("taken", "coins")
    end
end

--- The deed of a turn at a foe on `side`, if any; answers whether one was done, and whether it
--- gave up a thing of the bag: a throw, or a thing held out to the foe.
function repertoire.deed_at_foe(side)
    deeds = deeds + 1
    local hp, max_hp = gauges()
    if hp and hp < max_hp * HURT and use_from("skills", "skills", mends) then
        return true
    end
    -- A boss that has begun to grow is answered at once, when the bag has the answer.
    local answer = growth_answer(side)
    if answer and hold_out(answer) then
        return true, true
    end
    if deeds % THROW_EVERY == 0 then
        local thing = throwable()
        if thing then
            if at_foe_deed(thing, next_throw()) then
                return true, true
            end
            unthrown[thing.id] = true
        end
    end
    -- With the whole bag in mind, a thing not yet held out is tried at the first foe.
    local untried = repertoire.whole_bag and deeds % THROW_EVERY ~= HOLD_OUT_AT
    if deeds % THROW_EVERY == HOLD_OUT_AT or untried then
        local thing = held_out(untried)
        if thing and hold_out(thing) then
            return true, true
        end
    end
    if deeds % FREE_EVERY == 0 and use_from("skills", "skills", no_foe) then
        return true
    end
    return deeds % 2 == 1 and use_from("skills", "skills", at_foe)
end

-- Pastimes taken in this process; each takes the next of the round.
local pastimes = 0
local ROUND = {
    function() return repertoire.chore() end,
    function() return use_from("skills", "skills", no_foe) end,
    function() return use_from("calls", "calls", function() return true end) end,
    function() return use_from("wishes", "wishes", function() return true end) end,
    function() return repertoire.underfoot() end,
    function() return repertoire.guide() end,
    function() return repertoire.switch_leader() end,
}

--- What the leader does with no foe at hand: a mend when she is hurt, else the next of a round:
--- the bag's chores, a skill that needs no foe, a call, a wish, a thing put down and dealt with
--- where it lies, a look at the keys (with things put on the number keys and a look through a
--- list), the partner put in front until the next pastime. Answers whether something was done.
function repertoire.pastime()
    if leader() ~= LEADER then
        repertoire.switch_leader()
    end
    local hp, max_hp = gauges()
    if hp and hp < max_hp * SCRATCHED and use_from("skills", "skills", mends) then
        return true
    end
    pastimes = pastimes + 1
    return ROUND[(pastimes - 1) % #ROUND + 1]() or false
end

return repertoire
