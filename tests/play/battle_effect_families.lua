-- args: dungeon
-- options: --seed 11 --no-raster
-- The effects of the battle, one family after another, as a fight shows them: Maren's skills on a
-- sturdy puddle, the things she uses from her bag, a trap she steps into, and each creature that
-- has a skill of its own, beside her until it has used it. While an effect plays, the frames are
-- shot: run with pixels, as tools/effect_sheet.sh runs it, they are the battle's sheet of effect
-- families; the test itself runs without them, as it only counts what plays.
local battle_menu = require "battle_menu"
local check = require "check"
local put_beside = require "put_beside"
local told = require "told"
local trap_steps = require "trap_steps"
local turns = require "turns"
local ledger = require "ledger"

local PUDDLE, STURDY = 110, 8
-- Frames between the shots of what a deed plays, and how many are taken.
local EVERY, SHOTS = 5, 24

-- Frames at most that a deed takes to start its effect once chosen: the menus close, the turn
-- comes round, and the motion leads up to it.
local LEAD_FRAMES = 240

local shot_count = 0
-- The effects that play in the calm before a deed, such as a friend's glow.
local calm_effects = 0
--- Shoots the frames of what plays now under `name`, the calm before it being "NAME_00.png",
--- from the moment its effect starts (the menus closed); answers whether an effect was seen.
local function shoot(name)
    for _ = 1, LEAD_FRAMES do
        if top() ~= "Camp" and effects() > calm_effects then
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
            screenshot(("%s_%02d.png"):format(name, shot))
        end
        frames(EVERY)
    end
    print(("%s: %s"):format(name, seen and "played" or "nothing seen playing"))
    return seen
end

local function calm(name)
    frames(20)
    calm_effects = effects()
    screenshot(("%s_00.png"):format(name))
end


local function sturdy_puddle()
    put_beside(PUDDLE, STURDY)
    frames(10)
    key("Tab")
    frames(10)
end

check.eventually(function() return top() == "Battle" end, 600)
frames(120)
game("BTL_SetPlayerLevel(10)")
frames(30)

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
-- spark's rising aura, the cut-in and weapon skill of the twin sweep, frost, and the burst where
-- Tobin's heavy swing lands.
local SKILLS = {
    {0x10000202, "heals_warm_glow"}, {0x10000002, "rising_auras_spark"},
    {0x1000022E, "cut_ins_twin_sweep"}, {0x10000200, "ice_frost_bloom"},
    {0x10000004, "heavy_hits_heavy_swing", TOBIN},
}
local seen = 0
for index, skill in ipairs(SKILLS) do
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
    -- Turns pass until her magic has come back for it.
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
    calm(skill[2])
    battle_menu.choose(battle_menu.skills)
    battle_menu.go_to_skill(skill[1])
    key("Enter")
    if shoot(skill[2]) then
        seen = seen + 1
    end
    frames(60)
    if skill[3] then
        lead(MAREN)
    end
end

--- Uses the thing of `id` from the bag by the menu, as the walker does, and shoots what it plays
--- at once; answers whether it was used and something played.
local function use_and_shoot(id, name)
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
    battle_menu.open()
    key("Enter")
    frames(10)
    for _ = 1, row do
        key("Down")
        frames(2)
    end
    key("Enter")
    frames(20)
    key("Enter")
    local seen = shoot(name)
    for _ = 1, 5 do
        if top() ~= "Camp" then
            break
        end
        key("Escape")
        frames(10)
    end
    return seen
end

-- What she uses from her bag.
local ITEMS = {
    {0x06000005, "recovery_mendleaf"}, {0x06100002, "recovery_mint_tea"},
    {0x06200480, "sparkles_tin_bell"}, {0x06200481, "sparkles_still_hourglass"},
    {0x06200200, "talismans_hush_charm"},
    -- Used on the creature ahead.
    {0x06200501, "afflictions_weary_dust", true},
}
for _, item in ipairs(ITEMS) do
    check.equal(game(("_DAT_MakeItem(%d, 1, 0, 0) return DAT_AddItem()"):format(item[1])), true)
    if item[3] then
        sturdy_puddle()
    end
    calm(item[2])
    if use_and_shoot(item[1], item[2]) then
        seen = seen + 1
    end
    frames(60)
end

-- A trap underfoot.
calm("markers_thorn_trap")
trap_steps.lay_and_step_in(1031)
if shoot("markers_thorn_trap") then
    seen = seen + 1
end
frames(90)

-- The creatures with skills of their own, each waited for until it has played something besides
-- a plain blow, then sent home: five turns, or for one whose great spell is named, until the log
-- tells of it.
local CREATURES = {
    {110, "plain_blows_puddle"}, {120, "where_blows_land_mossling"},
    {150, "impacts_burrower"}, {160, "signals_beams_glimmoth"},
    {170, "explosions_pebblet"}, {180, "circles_fire_wisp"},
    {200, "pillars_fire_emberpup"}, {220, "skill_hits_dewsnail"},
    {210, "great_spells_fire_cinder_owl", "Cinder Storm"}, {130, "lowered_strength_capling"},
    -- The flitter's Fang Nip, waited for until it leaves Maren poisoned.
    {140, "afflictions_fang_nip_flitter", nil, true},
}
local GREAT_SPELL_TURNS = 30
--- How many conditions the leader is under.
local function afflictions()
    return #(floor_map().conditions or {})
end
for _, creature in ipairs(CREATURES) do
    game("BTL_SetPlayerLevel(10)")
    if put_beside(creature[1], 3, creature[1] == 210) ~= 0 then
        local spell, afflicts = creature[3], creature[4]
        for turn = 1, (spell or afflicts) and GREAT_SPELL_TURNS or 5 do
            local name = ("%s_%d"):format(creature[2], turn)
            game("_BTL_ResetStatus(false)")
            calm(name)
            turns.wait()
            shoot(name)
            if spell and told(spell) > 0 then
                print(("%s in turn %d"):format(spell, turn))
                break
            end
            if afflicts and afflictions() > 0 then
                print(("%s afflicted Maren in turn %d"):format(creature[2], turn))
                break
            end
        end
        for _ = 1, 12 do
            key("Tab")
            frames(4)
            key("Enter")
            frames(40)
        end
    end
    frames(30)
end
print(("%d of %d deeds seen playing, %d shots"):format(seen, #SKILLS + #ITEMS + 1, shot_count))
check.equal(seen >= #SKILLS, true)
