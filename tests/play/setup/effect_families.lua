-- The deeds of the battle's effect families, for the test cases that play them side by side:
-- local effect_families = require "effect_families"
-- Each case starts a battle, plays its share of the deeds and shoots the frames while an effect
-- plays. Run with pixels, as tools/effect_sheet.sh runs the cases one after another in one folder,
-- they are the battle's sheet of effect families; the tests themselves run without them, as they
-- only count what plays. Each deed's pictures are named after the families of the effects its
-- motion plays, as the sample's tables and the garden's list of effects tell them, so that the
-- sheet's labels follow the data.
local battle_menu = require "battle_menu"
local check = require "check"
local under_condition = require "under_condition"
local put_beside = require "put_beside"
local told = require "told"
local turns = require "turns"
local ledger = require "ledger"
local walker = require "walker"
local trap_steps = require "trap_steps"

local PUDDLE, STURDY, PEBBLET = 110, 8, 170
-- Frames between the shots of what a deed plays, and how many are taken.
local EVERY, SHOTS = 5, 24

-- Frames at most that a deed takes to start its effect once chosen: the menus close, the turn
-- comes round, and the motion leads up to it.
local LEAD_FRAMES = 240

-- What the sample's sources say about the looks: the family of every effect number (the garden's
-- list), the effect of every row of btEffect, the rows that each motion plays, each skill's motion
-- and each creature's skills.
local ROOT = debug.getinfo(1, "S").source:match("^@(.-)/?tests/play/setup/[^/]*$")
ROOT = (ROOT == nil or ROOT == "") and "." or ROOT
local function read(path)
    local file = assert(io.open(ROOT .. "/" .. path))
    local text = file:read("*a")
    file:close()
    return text
end
--- The sources of a table that is a folder, one after another.
local function folder(path)
    local texts = {}
    local list = assert(io.popen(('ls "%s/%s"'):format(ROOT, path)))
    for name in list:lines() do
        if name:match("%.json$") then
            texts[#texts + 1] = read(path .. "/" .. name)
        end
    end
    list:close()
    return table.concat(texts, "\n")
end
local FAMILY_OF = {}
do
    local garden = assert(loadstring(read("sample/script/garden_effects.lua")))
    local scope = {}
    setfenv(garden, scope)()
    for _, family in ipairs(scope.garden_effects) do
        for _, effect in ipairs(family.effects) do
            FAMILY_OF[effect[1]] = family.name[1]
        end
    end
end
local EFFECT_OF_ROW = {}
for row, number in folder("sample/tables/btEffect"):gmatch('{"id": (%d+), "effect": (%d+)') do
    EFFECT_OF_ROW[tonumber(row)] = tonumber(number)
end
local MOTIONS = folder("sample/tagged/btMotion")
local SKILL_ROWS = folder("sample/tables/btSkill")
local MASTER = folder("sample/tables/btMaster")
local NAME_OF = {}
for skill, name in folder("sample/tagged/btText"):gmatch('"=(skill%.[a-z_]+)": %["([^"]+)"') do
    NAME_OF[skill] = name
end

--- The text between the start of the row that `opening` begins and the start of the next, where
--- `next_row` (a pattern) begins one.
local function row_of(text, opening, next_row)
    local at = text:find(opening, 1, true)
    if not at then
        return nil
    end
    return text:sub(at, (text:find(next_row, at + #opening) or #text + 1) - 1)
end
--- What the effects that `motion` plays are, by family and number ("Fire 110"), joined by " + ";
--- nil when it plays none from btEffect (a plain blow's ring is the battle's own).
local function looks_of(motion)
    local row = motion and row_of(MOTIONS, ('"=%s": {'):format(motion), '"=motion%.')
    local parts, seen = {}, {}
    for effect_row in (row or ""):gmatch("%[5, (%d+),") do
        local number = EFFECT_OF_ROW[tonumber(effect_row)]
        if number and FAMILY_OF[number] and not seen[number] then
            seen[number] = true
            parts[#parts + 1] = ("%s %d"):format(FAMILY_OF[number], number)
        end
    end
    return #parts > 0 and table.concat(parts, " + ") or nil
end
local function motion_of(skill)
    local row = row_of(SKILL_ROWS, ('{"id": "%s"'):format(skill), '{"id"')
    return row and row:match('"motion_id": "([^"]+)"')
end
--- The name of a deed's pictures: its looks, then what did it, with underscores for spaces.
local function picture_name(looks, deed)
    local what = deed:gsub("skill%.", ""):gsub("unit%.", ""):gsub("motion%.", "")
    return (("%s %s"):format(looks, what):gsub(" ", "_"))
end

local shot_count = 0
-- The looks that the leaders' skills and the bag's things show (see `show_skills` and
-- `show_items`): a creature's turn that plays one of them again is no deed of its own.
local shown = {}
-- The effects that play in the calm before a deed, such as a friend's glow.
local calm_effects = 0
--- Shoots the frames of what plays now, the calm before it having been shot by `calm`, from the
--- moment its effect starts (the menus closed); answers whether an effect was seen. The pictures
--- wait under a passing name until `keep` names them. With `at_once` the shots start as soon as
--- the menus have closed: an effect made of sparks alone, such as a gust of wind or the flash
--- where a thorn lands, is no live effect that the count sees, and it is over by the time the
--- blow's number, which the count does see, comes up.
local function shoot(at_once, every)
    for _ = 1, LEAD_FRAMES do
        if top() ~= "Camp" and (at_once or effects() > calm_effects) then
            break
        end
        frames(1)
    end
    local seen = false
    for shot = 1, SHOTS do
        seen = seen or effects() > calm_effects
        -- The frames while a menu still closes show the menu rather than the deed.
        if top() ~= "Camp" then
            shot_count = shot_count + 1
            screenshot(("passing_%02d.png"):format(shot))
        end
        frames(every or EVERY)
    end
    return seen
end
local function calm()
    frames(20)
    calm_effects = effects()
    screenshot("passing_00.png")
end
local function keep(name)
    for shot = 0, SHOTS do
        os.rename(("passing_%02d.png"):format(shot), ("%s_%02d.png"):format(name, shot))
    end
end
--- Removes the pictures kept as `name`, or those waiting under the passing name.
local function discard(name)
    for shot = 0, SHOTS do
        os.remove(("%s_%02d.png"):format(name or "passing", shot))
    end
end

--- Whether a creature stands on a cell round the leader.
local function creature_beside()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, unit in ipairs(floor_map().units) do
        if (unit.side == "enemy" or unit.side == "boss") and math.abs(unit.x - x) <= 1
            and math.abs(unit.z - z) <= 1 then
            return true
        end
    end
    return false
end
--- A sturdy puddle beside the leader, unless a creature stands there already, and the leader
--- facing it.
local function sturdy_puddle()
    if not creature_beside() then
        put_beside(PUDDLE, STURDY)
    end
    frames(10)
    key("Tab")
    frames(10)
end

local effect_families = {}
local seen, tried = 0, 0

--- Waits for the battle that the case's arguments begin, with Maren grown strong.
function effect_families.start()
    check.eventually(function() return top() == "Battle" end, 600)
    frames(120)
    game("BTL_SetPlayerLevel(10)")
    frames(30)
end

local MAREN, TOBIN = 10, 20
--- Makes the member `id` lead, by the key that passes the lead on.
local function lead(id)
    for _ = 1, 3 do
        if game("return BTL_GetActivePlayer()") == id then
            return
        end
        key("Z")
        frames(60)
    end
    check.equal(game("return BTL_GetActivePlayer()"), id)
end

-- The leaders' skills, the heal first while Maren is still hurt from her growth: a heal, the
-- spark, the flurry's flash, the cut-in and weapon skill of the twin sweep, frost, then Tobin's
-- heavy swing, leaf cut, gale thrust (its gust all sparks, shot at once) and whirl.
local SKILLS = {
    {0x10000202, "skill.warm_glow"}, {0x10000002, "skill.spark"}, {0x10000140, "skill.flurry"},
    {0x1000022E, "skill.twin_sweep"}, {0x10000200, "skill.frost_bloom"},
    {0x10000004, "skill.heavy_swing", TOBIN}, {0x10000210, "skill.leaf_cut", TOBIN},
    {0x10000212, "skill.gale_thrust", TOBIN, at_once = true},
    {0x10000211, "skill.whirl_slash", TOBIN},
}
effect_families.skills = SKILLS

--- Plays each of the leaders' skills and shoots what it plays; answers how many were seen playing.
function effect_families.show_skills()
    local before = seen
    for index, skill in ipairs(SKILLS) do
        local looks = looks_of(motion_of(skill[2]))
        if looks then
            tried = tried + 1
            if skill[3] then
                lead(skill[3])
                game("BTL_SetPlayerLevel(10)")
                frames(30)
            end
            -- After the heal she rests, her magic whole again for the next.
            if index > 1 then
                game("_BTL_ResetStatus(false)")
                frames(10)
            end
            -- Turns pass until the magic has come back for it.
            for _ = 1, 120 do
                local rows, magic = skills()
                local usable = false
                for _, row in ipairs(rows or {}) do
                    usable = usable or (row.id == skill[1] and row.usable and row.cost <= magic)
                end
                if usable then
                    break
                end
                turns.wait(10)
            end
            sturdy_puddle()
            calm()
            battle_menu.choose(battle_menu.skills)
            battle_menu.go_to_skill(skill[1])
            key("Enter")
            local played = shoot(skill.at_once)
            print(("%s (%s): %s"):format(skill[2], looks, played and "played" or "nothing seen"))
            if played then
                seen = seen + 1
            end
            keep(picture_name(looks, skill[2]))
            frames(60)
            if skill[3] then
                lead(MAREN)
            end
        else
            print(("%s plays no effect of its own"):format(skill[2]))
        end
    end
    return seen - before
end

--- Uses the thing of `id` from the bag by the menu, as the walker does, and shoots what it plays
--- at once; answers whether it was used and something played.
local function use_and_shoot(id)
    local row
    for at, entry in ipairs(ledger.entries("bag")) do
        if entry.id == id then
            row = at
            break
        end
    end
    if not row then
        return false
    end
    -- The creatures about may take a while over their turns before the menu opens again.
    check.eventually(function()
        key("Escape")
        frames(30)
        return top() == "Camp"
    end, 80)
    key("Enter")
    frames(10)
    for _ = 1, row do
        key("Down")
        frames(2)
    end
    key("Enter")
    frames(20)
    key("Enter")
    local played = shoot()
    for _ = 1, 5 do
        if top() ~= "Camp" then
            break
        end
        key("Escape")
        frames(10)
    end
    return played
end

-- What she uses from her bag, by the motion each plays.
local ITEMS = {
    {0x06000005, "motion.mendleaf"}, {0x06100002, "motion.mint_tea"},
    {0x06200480, "motion.tin_bell"}, {0x06200481, "motion.still_hourglass"},
    -- Used on the creature ahead: the charm while it stands there, before the feather whisks it
    -- away.
    {0x06200200, "motion.hush_charm", true}, {0x06200C00, "motion.whisking_feather", true},
    {0x06200501, "motion.weary_dust", true}, {0x06200502, "motion.shiny_button", true},
}
--- Uses `item` of ITEMS from the bag and shoots what it plays.
local function item_deed(item)
    local looks = looks_of(item[2])
    if looks then
        tried = tried + 1
        check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(item[1])),
                    true)
        if item[3] then
            sturdy_puddle()
        end
        calm()
        local played = use_and_shoot(item[1])
        print(("%s (%s): %s"):format(item[2], looks, played and "played" or "nothing seen"))
        if played then
            seen = seen + 1
        end
        keep(picture_name(looks, item[2]))
        frames(60)
    else
        print(("%s plays no effect of its own"):format(item[2]))
    end
end

--- Uses each of the things of the bag and shoots what it plays.
function effect_families.show_items()
    for _, item in ipairs(ITEMS) do
        item_deed(item)
    end
end

-- The looks that the skills and things show, whichever case plays them.
for _, skill in ipairs(SKILLS) do
    local looks = looks_of(motion_of(skill[2]))
    if looks then
        shown[looks] = true
    end
end
for _, item in ipairs(ITEMS) do
    local looks = looks_of(item[2])
    if looks then
        shown[looks] = true
    end
end

-- The creatures with skills of their own, each beside Maren for some turns, or for one whose skill
-- is named, until the log tells of it, then sent home; the flitter until its Fang Nip leaves
-- Maren poisoned (or afflicted otherwise), and the capling until its wilting spores weaken her.
-- The battle's log does not tell of every skill a creature uses, so a creature's pictures are
-- named after the looks of all its skills, of which the sheet shows its liveliest turn; but a turn
-- whose skill the log names (a spell, a special move, a boss's great skill) is a deed of its own,
-- left out when a leader's skill or a thing has shown its looks already. The mossling flicks its
-- thorn seldom, and the flash where the thorn lands is all sparks, so its turns are many and shot
-- at once, as are the capling's.
local ATTACK_DOWN = 0x2400000B
--- The ids of the conditions that the leader is under; none outside a battle.
local function afflictions_of()
    local map = floor_map()
    return map and map.conditions or {}
end
--- How many conditions the leader is under.
local function afflictions()
    return #afflictions_of()
end
-- A creature played until the turns of some of its skills (`marks`, each a skill and the sign
-- that its turn came) has a tile from each of those turns: its other turns are left out, as the
-- liveliest of them may be another skill's glow; with `skill_alone` they are not kept at all, for
-- a creature that has had its turns on the sheet already.
--- The mark of a skill whose turn leaves Maren under `condition`.
local function leaves_under(skill, condition)
    return {skill = skill,
            came = function() return under_condition(afflictions_of(), condition) end}
end
local WILT_SPORES = leaves_under("skill.wilt_spores", ATTACK_DOWN)
local CREATURES = {
    {"unit.puddle", 110, 5}, {"unit.mossling", 120, 30, at_once = true},
    {"unit.capling", 130, 10, at_once = true, marks = {WILT_SPORES}},
    {"unit.flitter", 140, 30, nil, false, true}, {"unit.burrower", 150, 8},
    {"unit.glimmoth", 160, 8}, {"unit.pebblet", PEBBLET, 10}, {"unit.wisp", 180, 8},
    {"unit.emberpup", 200, 10}, {"unit.dewsnail", 220, 8},
}
--- The skills of a creature that play looks of their own, each {skill, looks}.
local function looking_skills(unit)
    local found = {}
    for skill in (row_of(MASTER, ('{"id": "%s"'):format(unit), '{"id": "unit%.') or ""):gmatch(
        '"skill_id": "(skill%.[a-z_]+)"') do
        local looks = looks_of(motion_of(skill))
        if looks then
            found[#found + 1] = {skill, looks}
        end
    end
    return found
end
--- The looks of a creature's skills that play looks of their own, joined by " or ".
local function creature_looks(unit)
    local looks, seen_looks = {}, {}
    for _, entry in ipairs(looking_skills(unit)) do
        if not seen_looks[entry[2]] then
            seen_looks[entry[2]] = true
            looks[#looks + 1] = entry[2]
        end
    end
    return #looks > 0 and table.concat(looks, " or ") or nil
end
--- How many lines of the log name each of `found` (as `looking_skills` answers), a whole word:
--- the log tells of a spell cast, a special move and a boss's great skill by name.
local function tellings(found)
    local counts = {}
    for index, entry in ipairs(found) do
        local name, count = NAME_OF[entry[1]], 0
        for _, line in ipairs(name and battle_log() or {}) do
            local plain = line:gsub("%[%x*%]", "")
            local at = plain:find(name, 1, true)
            if at and not plain:sub(at + #name, at + #name):match("%a") then
                count = count + 1
            end
        end
        counts[index] = count
    end
    return counts
end
--- The entry of `found` that the log told of since `before` was counted, if any.
local function told_since(found, before)
    for index, count in ipairs(tellings(found)) do
        if count > before[index] then
            return found[index]
        end
    end
end

-- While the floor is hushed, the notice of the hush blinks over the party, hiding what plays
-- there: a turn that leaves the floor hushed is left out, and the tin bell lifts the hush before
-- the next, its notice fading meanwhile. Asleep, Maren rings it after a turn.
local HUSH_FALLS, TIN_BELL = "A hush falls over the floor", 0x06200480
local NOTICE_FADE_FRAMES, BELL_TRIES = 180, 6
-- The hushes that the log has told of and the bell has answered; one may fall between turns, as
-- the creatures about take theirs while one is sent home.
local hushes_answered = 0
local function lift_hush()
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(TIN_BELL)),
                true)
    for _ = 1, BELL_TRIES do
        if walker.screen_free() and walker.use_item({TIN_BELL}) then
            break
        end
        turns.wait(60)
    end
    frames(NOTICE_FADE_FRAMES)
    hushes_answered = told(HUSH_FALLS)
end
--- Sends home the creature beside the leader by her blows, and any other left beside her, so
--- that none hems her in. Worn down, she is made whole again: the creatures about strike back, and
--- those that grow on their wins may wear her out. (Only then: made whole while a flitter clings
--- to her, she can neither step away nor be gripped again.)
local MOST_BLOWS = 36
local function send_home()
    for blow = 1, MOST_BLOWS do
        if blow > 12 and not (floor_map() and creature_beside()) then
            break
        end
        local hp, most_hp = gauges()
        if hp and hp < most_hp / 2 then
            game("_BTL_ResetStatus(false)")
        end
        key("Tab")
        frames(4)
        key("Enter")
        frames(40)
    end
end
--- Plays `creature` of CREATURES beside Maren and shoots its turns. Answers the names of the
--- pictures kept under its looks, and whether the turns of all its marks came.
local function creature_deeds(creature)
    local unit, id, most_turns, spell, as_boss, afflicts = unpack(creature)
    local looks, found = creature_looks(unit), looking_skills(unit)
    local marks = creature.marks or {}
    -- The turns kept under the creature's looks, left out once the turn of a mark comes.
    local kept, marked, marked_count = {}, {}, 0
    game("BTL_SetPlayerLevel(10)")
    if looks and put_beside(id, 3, as_boss) ~= 0 then
        if creature.arrange then
            creature.arrange()
        end
        for turn = 1, most_turns do
            if told(HUSH_FALLS) > hushes_answered then
                print(("a hush lay on the floor before %s's turn %d"):format(unit, turn))
                lift_hush()
            end
            game("_BTL_ResetStatus(false)")
            calm()
            local before, hushes, afflicted = tellings(found), told(HUSH_FALLS), afflictions()
            local spells = spell and told(spell) or 0
            local states = {}
            for index, mark in ipairs(marks) do
                states[index] = mark.before and mark.before()
            end
            turns.wait()
            shoot(creature.at_once)
            -- A turn whose skill the log names is a deed of its own, named after that skill.
            local named = told_since(found, before)
            local cast = spell and told(spell) > spells
            -- What an earlier creature left on her is no affliction of this one's.
            local afflicted_now = afflicts and afflictions() > afflicted
            local came
            for index, mark in ipairs(marks) do
                if not came and not marked[index] and mark.came(states[index]) then
                    came = index
                end
            end
            if told(HUSH_FALLS) > hushes then
                print(("%s hushed the floor in turn %d"):format(unit, turn))
                discard()
                lift_hush()
            elseif came then
                marked[came], marked_count = true, marked_count + 1
                for _, name in ipairs(kept) do
                    discard(name)
                end
                kept = {}
                local skill = marks[came].skill
                print(("%s: %s in turn %d"):format(unit, skill, turn))
                local looks_of_skill = looks_of(motion_of(skill))
                keep(("%s_%d"):format(picture_name(looks_of_skill, skill .. " " .. unit), turn))
            elseif creature.skill_alone or marked_count > 0 or (named and shown[named[2]]) then
                discard()
            elseif named then
                keep(("%s_%d"):format(picture_name(named[2], named[1] .. " " .. unit), turn))
            else
                kept[#kept + 1] = ("%s_%d"):format(picture_name(looks, unit), turn)
                keep(kept[#kept])
            end
            if cast then
                print(("%s: %s in turn %d"):format(unit, spell, turn))
                break
            end
            if afflicted_now then
                print(("%s afflicted Maren in turn %d"):format(unit, turn))
                break
            end
            if #marks > 0 and marked_count == #marks then
                break
            end
        end
        if not creature.stays then
            send_home()
        end
    end
    frames(30)
    return kept, #marks > 0 and marked_count == #marks
end

-- What each creature's turns kept under its looks, and whether the turns of its marks came.
local kept_of, marked_of = {}, {}
--- Plays each creature of CREATURES named in `units` (all when nil) beside Maren.
function effect_families.show_creatures(units)
    for _, creature in ipairs(CREATURES) do
        local wanted = units == nil
        for _, unit in ipairs(units or {}) do
            wanted = wanted or unit == creature[1]
        end
        if wanted then
            kept_of[creature[1]], marked_of[creature[1]] = creature_deeds(creature)
        end
    end
end

--- Counts a deed of the battle's own that `played` tells of, kept under `looks` and `what`.
local function own_deed(looks, what, played)
    tried = tried + 1
    print(("%s (%s): %s"):format(what, looks, played and "played" or "nothing seen"))
    if played then
        seen = seen + 1
    end
    keep(picture_name(looks, what))
    frames(60)
end

--- A blow's number: Maren's plain blow on a sturdy puddle. The number stays up a while, so its
--- shots are taken over twice the time, until it has gone.
function effect_families.show_blow()
    frames(120)
    game("_BTL_ResetStatus(false)")
    sturdy_puddle()
    calm()
    key(walker.keys.attack)
    own_deed(("%s %d"):format(FAMILY_OF[709], 709), "blow", shoot(true, 2 * EVERY))
    send_home()
end

-- A trap: a thorn trap laid where Maren stands and stepped into, which finds it (its look then
-- shows under her); then set off once more from the menu's Underfoot row as she stands on it, so
-- that the camera stays still while what the trap plays where it springs is shot.
local THORN_TRAP = 1031
local function trap_looks(trap)
    local unit = row_of(folder("sample/tables/btUnit"), ('{"id": "%s"'):format(trap), '{"id"')
    local actor = row_of(folder("sample/tables/btActor"), ('{"id": "%s"'):format(trap), '{"id"')
    local sprung = tonumber(unit:match('"trap_effect_id": (%d+)'))
    local look = tonumber(actor:match('"chara": (%d+)'))
    return ("%s %d, %d"):format(FAMILY_OF[sprung], sprung, look)
end
function effect_families.show_trap()
    battle_menu.back_in_battle()
    -- Creatures left about may hem her in, or keep her from stepping off or back: then the trap is
    -- laid under her, unfound, and set off from the menu all the same.
    local trap_x, trap_z = walker.cell()
    local laid = pcall(trap_steps.lay_and_step_in, THORN_TRAP)
    local x, z = walker.cell()
    if not laid or x ~= trap_x or z ~= trap_z then
        laid = game(("return _BTL_AddAnyUnit(%d, %d, %d, 4, 0, 0, 0, 0)"):format(THORN_TRAP, x,
                                                                                  z)) ~= 0
        print(("Maren did not step onto the thorn trap: one is laid under her (%s)"):format(
            tostring(laid)))
    end
    -- A trap may be avoided as it goes off, and then nothing plays: it is set off again, a few
    -- times.
    local TRAP_TRIES = 3
    if laid then
        local played = false
        for _ = 1, TRAP_TRIES do
            frames(120)
            calm()
            battle_menu.choose(battle_menu.underfoot)
            key("Enter")
            played = shoot(true)
            battle_menu.back_in_battle()
            if played then
                break
            end
        end
        own_deed(trap_looks("unit.thorn_trap"), "thorn trap", played)
    else
        print("no thorn trap could be laid under Maren")
    end
end

-- A hold's cue: a flitter beside Maren once more, until it latches onto her; the puff where its
-- grip takes hold is the turn's tile.
local HOLD = 0x24000007
function effect_families.show_hold()
    -- Off the trap's cell, so that its name over her does not hide the puff at her feet.
    pcall(trap_steps.step_off)
    frames(60)
    creature_deeds({"unit.flitter", 140, 60, marks = {leaves_under("skill.latch_on", HOLD)},
                    skill_alone = true})
end

--- The capling once more, if its wilting spores did not weaken her while `show_creatures` played
--- it: until they do, their turn then the capling's tile.
function effect_families.show_spores_again()
    if marked_of["unit.capling"] ~= false then
        return
    end
    local _, weakened = creature_deeds({"unit.capling", 130, 40, at_once = true,
                                        marks = {WILT_SPORES}, skill_alone = true})
    if weakened then
        for _, name in ipairs(kept_of["unit.capling"]) do
            discard(name)
        end
    end
end

-- The pebblet once more, until it has burst and stamped up its grit, each turn a tile of its own.
-- It bursts the less, the more of its side stand on the floor; its stones strike friend and foe
-- alike, so a sturdy puddle beside it tells of a burst by the blows that it takes.
--- The HP of the creatures on the floor other than pebblets.
local function others_hp()
    local hp = 0
    for _, unit in ipairs((floor_map() or {units = {}}).units) do
        if unit.side == "enemy" and unit.id ~= PEBBLET then
            hp = hp + unit.hp
        end
    end
    return hp
end
--- A sturdy puddle on a cell beside the pebblet that stands beside the leader.
local function puddle_by_pebblet()
    local x, z = game("return BTL_GetPlayerX(), BTL_GetPlayerZ()")
    for _, unit in ipairs(floor_map().units) do
        if unit.id == PEBBLET and math.abs(unit.x - x) + math.abs(unit.z - z) == 1 then
            local ways = {}
            for _, way in ipairs({{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) do
                local dx, dz = unit.x + way[1] - x, unit.z + way[2] - z
                if dx ~= 0 or dz ~= 0 then
                    ways[#ways + 1] = {dx, dz}
                end
            end
            put_beside(PUDDLE, STURDY, false, ways)
            return
        end
    end
end
local PEBBLE_BURST = {skill = "skill.pebble_burst", before = others_hp,
                      came = function(hp) return others_hp() < hp end}
local GRIT = "stamps up a cloud of grit"
local GRIT_CLOUD = {skill = "skill.grit_cloud", before = function() return told(GRIT) end,
                    came = function(count) return told(GRIT) > count end}
--- The pebblet's burst and grit, after `show_creatures` has played its other turns.
function effect_families.show_burst_and_grit()
    local _, both = creature_deeds({"unit.pebblet", PEBBLET, 60,
                                     marks = {PEBBLE_BURST, GRIT_CLOUD}, skill_alone = true,
                                     arrange = puddle_by_pebblet})
    if both then
        for _, name in ipairs(kept_of["unit.pebblet"] or {}) do
            discard(name)
        end
    end
end

--- The Cinder Owl, until she casts her storm: the camera stands back to take in her nest, and her
--- fall would end the fight, so she stays. She comes last in her case.
function effect_families.show_owl()
    creature_deeds({"unit.cinder_owl", 210, 30, "Cinder Storm", true, stays = true})
end

--- Prints how many of the deeds tried were seen playing.
function effect_families.tally()
    print(("%d of %d deeds seen playing, %d shots"):format(seen, tried, shot_count))
end

return effect_families
