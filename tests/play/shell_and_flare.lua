-- args: dungeon
-- options: --seed 5
-- Creatures put beside Maren on the hollow's first floor, and a charm that she wears:
-- the dewsnail tucks into its shell, shimmering; her blows glance off it, one may jar the staff
-- out of her hand, and it does not tuck in again until it has come out, but Spark still burns it;
-- a glimmoth struck below half its health goes on as a wisp; a smudge shows the mark of its
-- blindness; and the rowan sprig keeps the capling's spores and the flitter's screech from
-- taking hold of her.
local battle_menu = require "battle_menu"
local check = require "check"
local meet_beside = require "meet_beside"
local turns = require "turns"
local walker = require "walker"

local MAREN = 10
local CAPLING, FLITTER, GLIMMOTH, WISP, DEWSNAIL, SMUDGE = 130, 140, 160, 180, 220, 390
local TUCKED_IN, BLINDNESS = 0x24000061, 0x24000006
local SLEEP, CONFUSION = 0x24000004, 0x24000003
local LANTERN_STAFF, ROWAN_SPRIG, SPARK = 0x02400001, 0x04000540, 0x10000002
-- Of an item made for the bag: known for what it is.
local APPRAISED = 0x010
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
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, unit in ipairs(floor_map().units) do
        if unit.id == id and math.abs(unit.x - x) <= 1 and math.abs(unit.z - z) <= 1 then
            return unit
        end
    end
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
    local steps = {[0] = {0, -1}, [2] = {1, 0}, [4] = {0, 1}, [6] = {-1, 0}}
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

local function wear(id)
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, %d) local added = DAT_AddItem() DAT_FindItem() "
                     .. "return added and DAT_Equip(%d) and DAT_GetSelectItemOwner()")
                        :format(id, APPRAISED, MAREN)), MAREN)
end

--- Takes `id` off Maren, back into the bag.
local function take_off(id)
    for position, entry in ipairs(items("bag")) do
        if entry.id == id then
            check.equal(game(("DAT_SelectItem(%d) local off = DAT_Unequip() DAT_UnselectItem() "
                             .. "return off"):format(position)), true)
        end
    end
end

local function worn(id)
    for _, entry in ipairs(items("bag")) do
        if entry.id == id and entry.owner == MAREN then
            return true
        end
    end
    return false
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

local function rest(level)
    game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(level))
    frames(20)
end

--- Sends home what stands where Maren faces, by her blows at a level far above it.
local function clear_beside(x, z)
    rest(20)
    for _ = 1, 10 do
        if not unit_at(x, z) then
            return
        end
        strike()
    end
end

local cases = {}

function cases.shell()
    rest(8)
    wear(LANTERN_STAFF)
    meet_beside(DEWSNAIL, 3)
    local x, z = faced_cell()
    local blocked, flicked, shell_ups = 0, false, 0
    for _ = 1, 60 do
        local snail = unit_at(x, z)
        if not snail then
            break
        end
        if has(snail.conditions, TUCKED_IN) then
            if blocked == 0 then
                screenshot("dewsnail_tucked_in.png")
            end
            local before = snail.hp
            if worn(LANTERN_STAFF) then
                strike()
                local after = unit_at(x, z)
                print(("tucked in: hp %s -> %s, tucked %s"):format(before, after and after.hp,
                    tostring(after and has(after.conditions, TUCKED_IN))))
                check.equal(after ~= nil and after.hp == before, true)
                blocked = blocked + 1
                if not worn(LANTERN_STAFF) then
                    flicked = true
                    screenshot("staff_jarred_loose.png")
                end
            else
                wait_turn()
            end
            if flicked and blocked >= 3 then
                break
            end
        else
            if not worn(LANTERN_STAFF) then
                wear(LANTERN_STAFF)
            end
            wait_turn()
        end
    end
    print(("shell: %d blows glanced off, staff jarred loose: %s"):format(blocked, tostring(flicked)))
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
        rest(8)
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
    rest(3)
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
        rest(3)
        key("Tab")
        frames(10)
        strike()
    end
    print(("flare: %s"):format(became and "a wisp goes on where the glimmoth was" or "none"))
    check.equal(became ~= nil, true)
    rest(8)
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
    local x, z = faced_cell()
    frames(30)
    check.equal(unit_at(x, z).id, SMUDGE)
    screenshot("smudge_badge.png")
    clear_beside(x, z)
end

function cases.sprig()
    rest(12)
    wear(ROWAN_SPRIG)
    meet_beside(CAPLING, 4)
    local took = 0
    for _ = 1, 25 do
        wait_turn()
        local on = floor_map().conditions
        if has(on, SLEEP) or has(on, CONFUSION) then
            took = took + 1
        end
        rest(12)
    end
    print(("sprig worn: %d turns dozing or muddled"):format(took))
    check.equal(took, 0)
    -- Without it the spores take hold before long.
    take_off(ROWAN_SPRIG)
    local bare = 0
    for _ = 1, 40 do
        wait_turn()
        local on = floor_map().conditions
        if has(on, SLEEP) or has(on, CONFUSION) then
            bare = bare + 1
            break
        end
        rest(12)
    end
    print(("sprig off: dozing or muddled within 40 turns: %s"):format(tostring(bare > 0)))
    check.equal(bare, 1)
end

-- Maren grows from case to case: a level set lower keeps the figures of a higher one.
for _, name in ipairs({"flare", "shell", "badge", "sprig"}) do
    print("case " .. name)
    check.eventually(function() return top() == "Battle" end, 600)
    frames(60)
    cases[name]()
end
