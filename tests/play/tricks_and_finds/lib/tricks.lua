-- What the cases of this folder share: the leader on the hollow's first floor, things given to
-- her bag, and a creature beside her that is watched, turn by turn, until its trick shows on the
-- floor's map.
local callers = require "callers"
local check = require "check"
local ledger = require "ledger"
local walker = require "walker"

local tricks = {}

-- Turns at most that a creature is watched: its trick comes at some tenths of its turns.
tricks.WATCH_TURNS = 60

--- Once the floor is up: the leader at `level`, her health whole.
function tricks.start(level)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(120)
    game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(level or 6))
    frames(10)
end

--- Puts `count` of the item `id` in the bag, looked over when `appraised`.
function tricks.give(id, count, appraised)
    check.equal(game(("_DAT_MakeItem(%d, %d, 0, %d) return DAT_AddItem()"):format(id, count or 1,
        appraised and 16 or 0)), true)
end

--- The bag's first entry of `id`.
function tricks.entry(id)
    return (ledger.first("bag", id))
end

--- Whether an entry of the bag has been looked over.
function tricks.appraised(entry)
    return math.floor(entry.flags / 8) % 4 >= 2
end

--- The first unit of the floor of kind `id`, as the map tells it (x, z, level, hp, conditions).
function tricks.unit(id)
    return walker.unit(id)
end

--- A unit of kind `id` beside the leader, as the map tells it; nil when none stands there.
function tricks.beside(id)
    local x, z = walker.cell()
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and math.max(math.abs(unit.x - x), math.abs(unit.z - z)) == 1 then
            return unit
        end
    end
end

--- How many traps of the floor `keep(trap)` holds true of (trap: x, z, `hidden`, `id`).
function tricks.traps(keep)
    local n = 0
    for _, trap in ipairs(floor_map().traps) do
        n = n + (keep(trap) and 1 or 0)
    end
    return n
end

--- How many units of kind `id` stand on the floor.
function tricks.count(id)
    local n = 0
    for _, unit in ipairs(floor_map().units) do
        n = n + (unit.id == id and 1 or 0)
    end
    return n
end

--- Whether `conditions` (a list of ids) holds one of `ids`.
tricks.holds = require "under_condition"

--- Passes turns beside a creature of `id` at `level` (another whenever the last is sent home)
--- until `happened()` holds; answers the turn, and fails the case if it never came.
function tricks.watch(id, level, happened, what)
    local function keep_one_beside()
        callers.keep_up()
        if tricks.count(id) == 0 then
            callers.another(id, level)
        end
    end
    local turn = callers.until_turn(happened, tricks.WATCH_TURNS, false, keep_one_beside)
    print(("%s in turn %s"):format(what, tostring(turn)))
    check.equal(turn ~= nil, true)
    return turn
end

return tricks
