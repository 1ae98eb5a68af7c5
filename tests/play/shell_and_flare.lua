-- args: dungeon
-- options: --seed 5 --no-raster
-- Creatures put beside Maren on the hollow's first floor, and a charm that she wears:
-- the dewsnail tucks into its shell, shimmering; her blows glance off it (Tobin's hug still
-- squeezes it), one may jar the staff out of her hand, and the log says it flies off behind her,
-- but Spark still burns it;
-- a glimmoth struck below half its health goes on as a wisp; and a smudge shows the mark of its
-- blindness (tests/play/rowan_sprig.lua has the charm against the flitter's screech, and
-- tests/play/icicle_pin.lua the pin that sends Frost Bloom a cell further).
local battle_menu = require "battle_menu"
local check = require "check"
local meet_beside = require "meet_beside"
local told = require "told"
local turns = require "turns"
local walker = require "walker"
local worn = require "worn"

local GLIMMOTH, WISP, DEWSNAIL, SMUDGE = 160, 180, 220, 390
local TUCKED_IN, BLINDNESS = 0x24000061, 0x24000006
local LANTERN_STAFF, SPARK = 0x02400001, 0x10000002
-- Frames after each deed, long enough for it and the answers to be played out.
local WATCH_FRAMES = 45

--- The creature that stands at `x`, `z` on the floor map, or nil.
local function unit_at(x, z)
    for _, unit in ipairs(floor_map().units) do
        if unit.x == x and unit.z == z and unit.side ~= "player" then
            return unit
        end
    end
end

--- The first creature of kind `id` beside Maren, or nil.
local function near(id)
    return walker.beside(id)
end

local function has(list, id)
    for _, value in ipairs(list or {}) do
        if value == id then
            return true
        end
    end
    return false
end

--- The cell that Maren faces, where meet_beside has put the creature.
local function faced_cell()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    local steps = {[0] = {0, -1}, [1] = {1, -1}, [2] = {1, 0}, [3] = {1, 1}, [4] = {0, 1},
                   [5] = {-1, 1}, [6] = {-1, 0}, [7] = {-1, -1}}
    local step = steps[game("return BTL_GetPlayerDir()")]
    return x + step[1], z + step[2]
end

--- Turns Maren to `x`, `z` by the key that turns her from foe to foe.
local function face(x, z)
    for _ = 1, 8 do
        local fx, fz = faced_cell()
        if fx == x and fz == z then
            return
        end
        key("Tab")
        frames(10)
    end
end

--- Strikes ahead once the screen is free, and waits until the turn has been played out.
local function strike()
    walker.screen_free()
    key("Enter")
    frames(WATCH_FRAMES)
    walker.screen_free()
end

--- Passes a turn in the same way.
local function wait_turn()
    walker.screen_free()
    turns.wait(WATCH_FRAMES)
    walker.screen_free()
end

--- Sends home what stands where Maren faces, by her blows at a level far above it.
local function clear_beside(x, z)
    worn.rest(20)
    for _ = 1, 10 do
        if not unit_at(x, z) then
            return
        end
        strike()
    end
end

--- The HP that Tobin's hold has squeezed out of the dewsnail since the log held `logged` lines:
--- the hug goes on in the same turns as her blows, and is no blow of hers.
local function squeezed_since(logged)
    local lines, squeezed = battle_log() or {}, 0
    for i = logged + 1, #lines do
        local amount = lines[i]:match("Dewsnail.*squeezed and takes (%d+) damage")
        squeezed = squeezed + (tonumber(amount) or 0)
    end
    return squeezed
end

local cases = {}

function cases.shell()
    -- The party's glimmoth is left out: its sunbeam, a spell, would reach the dewsnail in its
    -- shell between her blows.
    check.equal(game(("return BTL_EraseValet(%d)"):format(GLIMMOTH)), true)
    worn.rest(8)
    worn.put_on(LANTERN_STAFF)
    -- Sturdy enough that it outlives Tobin's hug for a few shells.
    meet_beside(DEWSNAIL, 7)
    local x, z = faced_cell()
    -- The turns in a row that it has been tucked in, and the most of them.
    local blocked, flicked, tucked, longest = 0, false, 0, 0
    for _ = 1, 150 do
        -- The floor's other creatures come running too: she rests when hurt.
        if (gauges() or 0) < 30 then
            worn.rest(8)
        end
        -- Out of its shell the dewsnail may crawl round her: she turns to it where it is.
        local snail = near(DEWSNAIL)
        if not snail then
            break
        end
        x, z = snail.x, snail.z
        face(x, z)
        tucked = has(snail.conditions, TUCKED_IN) and tucked + 1 or 0
        longest = math.max(longest, tucked)
        if tucked > 0 then
            if blocked == 0 then
                screenshot("dewsnail_tucked_in.png")
            end
            local before = snail.hp
            if worn.on_maren(LANTERN_STAFF) then
                local logged = #(battle_log() or {})
                strike()
                -- Her blow does it no harm (it may mend in the same turn).
                local after = unit_at(x, z)
                check.equal(after ~= nil and after.hp + squeezed_since(logged) >= before, true)
                blocked = blocked + 1
                if not worn.on_maren(LANTERN_STAFF) then
                    flicked = true
                    screenshot("staff_jarred_loose.png")
                    -- The log says what became of it: knocked loose, not taken off.
                    check.equal(told("Lantern Staff out of Maren's hand, and it flies off behind!"),
                                1)
                    check.equal(told("You take off Lantern Staff"), 0)
                end
            else
                wait_turn()
            end
            if flicked and blocked >= 3 then
                break
            end
        else
            if not worn.on_maren(LANTERN_STAFF) then
                worn.put_on(LANTERN_STAFF)
            end
            wait_turn()
        end
    end
    print(("shell: %d blows glanced off, staff jarred loose: %s, tucked in %d turns at most")
              :format(blocked, tostring(flicked), longest))
    check.equal(blocked >= 3, true)
    check.equal(flicked, true)
    -- Spark reaches it in its shell or out of it (a spark may miss: three tries).
    local burnt = false
    for _ = 1, 3 do
        local snail = unit_at(x, z)
        if not snail then
            break
        end
        walker.screen_free()
        worn.rest(8)
        face(x, z)
        battle_menu.choose(battle_menu.skills)
        battle_menu.go_to_skill(SPARK)
        key("Enter")
        frames(90)
        walker.screen_free()
        local after = unit_at(x, z)
        print(("spark: hp %s -> %s"):format(snail.hp, after and after.hp))
        if not after or after.hp < snail.hp then
            burnt = true
            break
        end
    end
    check.equal(burnt, true)
    clear_beside(x, z)
end

function cases.flare()
    -- Sturdy enough that the wisp outlives the turn in which Tobin strikes too; Maren is rested
    -- before each blow.
    worn.rest(3)
    meet_beside(GLIMMOTH, 14)
    local became
    for _ = 1, 30 do
        local moth, wisp = near(GLIMMOTH), near(WISP)
        if wisp then
            became = wisp
            screenshot("glimmoth_flared.png")
            break
        end
        if not moth then
            break
        end
        worn.rest(3)
        key("Tab")
        frames(10)
        strike()
    end
    print(("flare: %s"):format(became and "a wisp goes on where the glimmoth was" or "none"))
    check.equal(became ~= nil, true)
    worn.rest(8)
    for _ = 1, 10 do
        if not near(WISP) then
            break
        end
        key("Tab")
        frames(10)
        strike()
    end
end

function cases.badge()
    meet_beside(SMUDGE, 4)
    local smudge = near(SMUDGE)
    check.equal(smudge ~= nil, true)
    face(smudge.x, smudge.z)
    frames(30)
    screenshot("smudge_badge.png")
    clear_beside(smudge.x, smudge.z)
end

-- Maren grows from case to case: a level set lower keeps the figures of a higher one.
for _, name in ipairs({"flare", "shell", "badge"}) do
    print("case " .. name)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(60)
    cases[name]()
end
