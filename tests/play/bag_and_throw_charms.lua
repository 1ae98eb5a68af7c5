-- args: dungeon
-- options: --seed 5 --no-raster
-- Charms for the bag and the throw, each put on through the belongings on the hollow's first
-- floor and tried as it is meant to be used:
--   the reading glasses tell at once what each thing of the bag is, and what is picked up;
--   the toad charm turns the flitter's poison into mending, and the log says so;
--   the pitcher's mitt lets a thrown pebble strike harder now and then.
local battle_menu = require "battle_menu"
local check = require "check"
local trap_steps = require "trap_steps"
local told = require "told"
local turns = require "turns"
local under_condition = require "under_condition"
local keep_beside = require "keep_beside"
local walker = require "walker"

local MAREN, MAREN_LEVEL = 10, 10
-- The pebbles are thrown at a mossling, which does not come apart when struck as a puddle does.
local FLITTER, MOSSLING, MOSSLING_LEVEL = 140, 120, 9
local PEBBLE, AMBER_RING, LUCKY_ACORN = 0x05000001, 0x04000001, 0x04000003
local TOAD_CHARM, READING_GLASSES, PITCHERS_MITT = 0x04000580, 0x04000582, 0x04000583
local POISON = 0x24000001
-- The commands of a thing to wear in a battle, and of a pebble.
local EQUIP, PUT_DOWN, THROW = 1, 6, 1
local WATCH_FRAMES = 40
-- Pebbles thrown each way: the mitt's harder throws come by chance.
local THROWS = 8
local FLITTER_LEVEL = 5
local NIP_TURNS, MENDED_TURNS = 60, 2
local THORN_TRAP, THORN_STEPS, HURT = 1031, 10, 8

--- The bag's entry of `id`, and its place in the list.
local function entry_of(id)
    for index, entry in ipairs(items("bag")) do
        if entry.id == id then
            return entry, index
        end
    end
end

--- Gives the bag's `id` the command in `row` of its list, through the belongings; `each_frame`, if
--- given, is called at every frame while the deed plays out.
local function command(id, row, each_frame)
    local _, index = entry_of(id)
    check.equal(index ~= nil, true)
    check.equal(walker.screen_free(), true)
    battle_menu.choose(battle_menu.belongings)
    -- The list begins with a row that puts it in order.
    for _ = 1, index do
        key("Down")
        frames(3)
    end
    key("Enter")
    frames(20)
    for _ = 2, row do
        key("Down")
        frames(3)
    end
    key("Enter")
    for _ = 1, WATCH_FRAMES do
        frames(1)
        if each_frame then
            each_frame()
        end
    end
    -- Some deeds leave the belongings open behind them.
    check.eventually(function()
        if top() == "Camp" then
            key("Escape")
            frames(10)
        end
        return top() == "Battle"
    end, 10)
end

--- Puts on the charm `id`, made for the bag, as a player does.
local function put_on(id, name)
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
    command(id, EQUIP)
    check.equal(entry_of(id).owner, MAREN)
    if name then
        screenshot(name)
    end
end

--- Makes a thing of `id` for the bag that is not yet known.
local function make_unknown(id)
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(id)), true)
    check.equal(entry_of(id).known, false)
end

--- Lays a trap of `id` under the party and steps onto it, staying on the floor when a step has
--- led onto the stairs.
local function step_in(id)
    trap_steps.lay_and_step_in(id)
    frames(120)
    if not walker.screen_free() then
        key("Escape")
        frames(WATCH_FRAMES)
    end
end


local function poisoned()
    return under_condition(floor_map().conditions, POISON)
end

local cases = {}

function cases.reading_glasses()
    make_unknown(AMBER_RING)
    put_on(READING_GLASSES, "reading_glasses.png")
    check.equal(entry_of(AMBER_RING).known, true)
    -- Taken off, a new thing stays unknown in the bag; put down and picked up again with the
    -- glasses on, it is known as it comes in.
    check.equal(game(("for i = 1, _DAT_GetItemCount(3) do DAT_SelectItem(i) if "
                      .. "DAT_GetSelectItemID() == %d then DAT_Unequip() end DAT_UnselectItem() "
                      .. "end return true"):format(READING_GLASSES)), true)
    make_unknown(LUCKY_ACORN)
    command(LUCKY_ACORN, PUT_DOWN)
    check.equal(entry_of(LUCKY_ACORN), nil)
    command(READING_GLASSES, EQUIP)
    local way = trap_steps.step_off()
    check.equal(walker.step(walker.keys.ways[trap_steps.BACK[way]]) ~= nil, true)
    frames(WATCH_FRAMES)
    check.equal(entry_of(LUCKY_ACORN) ~= nil, true)
    check.equal(entry_of(LUCKY_ACORN).known, true)
end

function cases.toad_charm()
    put_on(TOAD_CHARM)
    -- Thorns first, to make room for the mending.
    local _, max_hp = gauges()
    for _ = 1, THORN_STEPS do
        if gauges() <= max_hp - HURT then
            break
        end
        step_in(THORN_TRAP)
    end
    check.equal(gauges() <= max_hp - HURT, true)
    -- Then flitters put beside her one after another. Poison lets no wound close by itself, so
    -- each turn that she is poisoned from its start to its end and has more HP than before is
    -- the toad charm's doing.
    local mended = 0
    for _ = 1, NIP_TURNS do
        -- While the cells beside her are full, the turn only passes.
        keep_beside(FLITTER, FLITTER_LEVEL)
        local was_poisoned, hp = poisoned(), gauges()
        turns.wait(WATCH_FRAMES)
        if was_poisoned and poisoned() and gauges() > hp then
            mended = mended + 1
            if mended == 1 then
                screenshot("toad_charm.png")
            end
        end
        if mended == MENDED_TURNS then
            break
        end
    end
    print(("poisoned in the toad charm: mended in %d turns"):format(mended))
    check.equal(mended, MENDED_TURNS)
    check.equal(told("Maren gets back") > 0 and told("HP from the poison.") > 0, true)
end

function cases.pitchers_mitt()
    -- The party's friends strike at the mossling too, after her: each throw counts the first harm
    -- that the mossling beside her takes once the pebble has left her hand, and another takes the
    -- place of one sent home. Answers the hardest throw: bare-handed, each strikes alike.
    local function throws(count)
        check.equal(game(("_DAT_MakeItem(%d, %d, 0, 0) return DAT_AddItem()"):format(PEBBLE,
            count)), true)
        local hardest = 0
        for _ = 1, count do
            local target = keep_beside(MOSSLING, MOSSLING_LEVEL)
            check.equal(target ~= nil, true)
            key("Tab")
            frames(10)
            local harm
            command(PEBBLE, THROW, function()
                -- One that has moved off or been sent home tells nothing.
                local now = keep_beside.beside(MOSSLING)
                if not harm and now and now.hp < target.hp then
                    harm = target.hp - now.hp
                end
            end)
            frames(WATCH_FRAMES)
            hardest = math.max(hardest, harm or 0)
        end
        return hardest
    end
    local bare = throws(THROWS)
    put_on(PITCHERS_MITT)
    local mitt = throws(THROWS)
    print(("%d pebbles each way, the hardest: %d harm bare-handed, %d with the pitcher's mitt")
              :format(THROWS, bare, mitt))
    check.equal(mitt > bare, true)
end

check.eventually(function() return top() == "Battle" end, 600)
game(("BTL_SetPlayerLevel(%d) _BTL_ResetStatus(false)"):format(MAREN_LEVEL))
frames(60)
for _, name in ipairs({"reading_glasses", "toad_charm", "pitchers_mitt"}) do
    print("case " .. name)
    cases[name]()
    game("_BTL_ResetStatus(false)")
    frames(30)
end
