-- The lantern garden, where the friends practise the lights: Maren walks the lawn by the pond,
-- and a right click (Escape, or the pad's B) opens a menu from which every effect of the catalogue
-- plays on her or on the straw target, as often as the player likes.

_include("garden_effects")

garden = {}

local FIELD, WALKER = "map\\garden\\garden", "maren_field"
-- The straw target stands to Maren's right as she arrives, where the camera sees both.
local TARGET_MESH = "map\\garden\\target"
local TARGET = {x = 12, y = 0, z = 2}
-- A menu holds sixteen texts, the first of them its caption; two of the rest page and go back.
local PAGE = 13
-- A family played whole gives each of its effects this long before the next begins; the earlier
-- ones play on to their end meanwhile.
local RUN_SECONDS = 0.5

--- Offers `texts` under `caption` and answers the index of the one taken, from 1, or nil for a
--- cancel.
local function offer(caption, texts)
    _select(0, true, 0, "$" .. caption, unpack(texts, 1, 15))
    next_frame()
    local result = GetVar("Result")
    return result >= 0 and result + 1 or nil
end

--- Lets the player page through `items` (each with its `label`) and answers the one taken, or
--- nil to go back.
local function page_through(caption, items)
    local first = 1
    while true do
        local texts, shown = {}, {}
        for i = first, math.min(first + PAGE - 1, #items) do
            texts[#texts + 1] = items[i].label
            shown[#shown + 1] = items[i]
        end
        local more = #items > PAGE
        if more then
            texts[#texts + 1] = words("More...", "つぎへ…")
        end
        texts[#texts + 1] = words("Back", "もどる")
        local pages = math.ceil(#items / PAGE)
        local page = math.floor((first - 1) / PAGE) + 1
        local heading = pages > 1 and words("%s (%d/%d)", "%s（%d/%d）"):format(caption, page, pages)
            or caption
        local taken = offer(heading, texts)
        if taken and taken <= #shown then
            return shown[taken]
        elseif not (more and taken == #shown + 1) then
            return nil
        end
        -- The last page leads round to the first.
        first = first + PAGE > #items and 1 or first + PAGE
    end
end

--- What the menu calls an effect: one number, or a whole family played one after another.
local function effect_label(effect)
    if effect.run then
        local family = words(unpack(effect.run.name))
        return words("%s, one after another", "%sをつぎつぎに"):format(family)
    end
    return words("%s (%d)", "%s（%d）"):format(words(effect[2], effect[3]), effect[1])
end

--- The families, then the effects of the one taken: the effect chosen, or nil.
local function choose_effect()
    local families = {}
    for i, family in ipairs(garden_effects) do
        families[i] = {label = words(unpack(family.name)), family = family}
    end
    while true do
        local family = page_through(words("Effects by family", "系統べつの効果"), families)
        if not family then
            return nil
        end
        -- The whole family comes first, then its effects one by one.
        local whole = {run = family.family}
        local effects = {{label = words("All of them, one after another", "ぜんぶを順に"),
                          effect = whole}}
        for _, effect in ipairs(family.family.effects) do
            effects[#effects + 1] = {label = effect_label(effect), effect = effect}
        end
        local taken = page_through(family.label, effects)
        if taken then
            return taken.effect
        end
    end
end

--- The garden's menu: what to play, and where. Answers the effect to play, nil to walk on, or
--- false to leave.
local function menu(state)
    while true do
        local texts, actions = {}, {}
        local function entry(text, action)
            texts[#texts + 1] = text
            actions[#actions + 1] = action
        end
        -- The rows stay where they are from the first time on: before anything has played, the
        -- first one has nothing to play again, and the menu stays open.
        if state.last then
            entry(words("Again: ", "もう一度：") .. effect_label(state.last), function()
                return state.last
            end)
        else
            entry(words("Again: nothing has played yet", "もう一度：まだ何も見ていません"),
                  function() end)
        end
        entry(words("Effects by family", "系統べつの効果"), choose_effect)
        entry(state.at_target and words("Playing on: the straw target", "場所：わらの的")
                  or words("Playing on: Maren", "場所：マレン"), function()
            state.at_target = not state.at_target
        end)
        entry(words("Walk on", "散歩にもどる"), function() return nil, true end)
        entry(words("Leave the garden", "庭を出る"), function() return false end)
        local taken = offer(words("The lantern garden", "ランタンの庭"), texts)
        if not taken then
            return nil
        end
        local effect, walk = actions[taken]()
        if effect ~= nil or walk then
            return effect
        end
    end
end

--- Plays `effect` where the menu says; a whole family plays one effect after another while the
--- player walks, until the last has begun or the menu is opened again.
local function play(effect, state)
    local on_target, x, y, z = state.at_target, TARGET.x, TARGET.y, TARGET.z
    if not effect.run then
        EFFTEST_PlayEffect(effect[1], on_target, x, y, z)
        return
    end
    for i, one in ipairs(effect.run.effects) do
        EFFTEST_PlayEffectLater(one[1], on_target, x, y, z, (i - 1) * RUN_SECONDS)
    end
end

--- A walk about the garden until the player leaves it by its menu.
function garden.walk()
    SetVar("Result", EFFRSL_NONE)
    if EFFTEST_Create(FIELD, WALKER) then
        _EFFTEST_AddObject(TARGET_MESH, TARGET.x, TARGET.y, TARGET.z, 1, 1, 1, 0, 0, 0)
        local state = {at_target = false}
        local walking = EFFTEST_Begin()
        while walking do
            wait_until(function() return GetVar("Result") == EFFRSL_MENU end)
            local effect = menu(state)
            if effect == false then
                break
            end
            SetVar("Result", EFFRSL_NONE)
            walking = EFFTEST_Begin()
            if effect then
                state.last = effect
                play(effect, state)
            end
        end
    end
    EFFTEST_Release()
end
