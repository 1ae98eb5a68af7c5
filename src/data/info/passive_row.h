#pragma once

#include "data/info/row_parts.h"

namespace pellmar::info {

struct skillinf_t;

/// What a passive row does to its holder.
enum class passive : std::int32_t {
    none = 0,
    stat_bonus = 1,
    inflict = 2, ///< Its hits may give a condition.
    condition_resist = 3,
    element_power = 4,
    element_resist = 5,
    skill_power = 6,
    damage_taken_bound = 7, ///< Only the lowest and the highest count.
    damage_dealt = 8,
    damage_taken = 9,
    hunger_rate = 10,
    theft_guard = 12,
    trap_chance = 13,
    lays_traps = 14,
    experience_bonus = 15,
    detection = 16,
    life_drain = 19,
    critical = 20,
    strong_hit = 21,
    hp_per_turn = 22,
    hp_share_per_turn = 23,
    no_regeneration = 24,
    restriction = 25,
    confused = 26,
    fast = 27,
    slow = 28,
    blind = 29,
    alternate_family = 30,
    damage_from_unit = 31,
    badge = 32,
    blocks = 36,
    mastery = 37,
    ward = 38, ///< Keeps off the conditions that are `warded_off`.
    form = 40,
    veers = 43,
    damage_factor = 44,
    repair_factor = 45,
    counter_skill = 46,
    splits = 48,
    /// Into two of `subject` below the `amount` share of its hit points, with the cry "sc%03d" of
    /// `arg_a` unless it is 0; and the form that it takes as a rescue enemy.
    transforms = 49,
    condition_mark = 50, ///< Only shows that a condition is there.
    flees = 52,
    hunger_drain = 53,
    incapacitated = 54,
    cured_by_hit = 55,
    condition_speed = 56,
    family_power = 57,
    weapon_attack = 58,
    weapon_area = 59,
    attack_base = 61,
    backlash = 62, ///< Its own attacks may give it a condition.
    power_when_afflicted = 63,
    sight = 65,
    family_harmless = 67,
    free_hunger_cost = 68,
    trap_support = 70,
    family_critical = 71,
    damage_when_afflicted = 72,
    escapes_hold = 73,
    hold_damage = 74,
    guard_in_hold = 75,
    poison_proof = 76,
    greed = 78,
    proximity_aura = 79,
    critical_proof = 80,
    second_wind = 81,
    no_recovery = 82,
    strong_hit_cap = 83,
    lurks = 84,
    undetectable = 85,
    range_growth = 86,
    sealed_skill = 87,
    physical_guard = 88,
    magical_guard = 89,
    counterattack = 90,
    watches = 91,
    regeneration_bonus = 92,
    forgetful = 93,
    basic_attack = 94,
    condition_effect = 95,
    physical_power = 96,
    magical_power = 97,
    opening_skill = 98,
    spares_self = 99,
    condition_power = 100,
    hardened = 101, ///< Reflects, and gains nothing from an easy difficulty.
    flicks_weapon = 102,
    usage_bonus = 103,
    skill_area = 104,
    evasion = 105,
    skill_range = 106,
    curse_proof = 107,
    item_ageing = 110,
    duration_bonus = 111,
    skill_motion = 112,
    answers_affliction = 114,
    repair_power = 115,
    avoids_targets = 116,
    sealed_by_hp = 117,
    aura_size = 119,
    hold_bonus = 120,
    spares_units = 121,
    sealed_by_chance = 122,
    skill_substitute = 123,
    poison_heals = 124,
    parting_condition = 125,
    alert_response = 126,
    follows_up = 127,
    strong_throw = 128,
    item_strong_hit = 129,
    prefers_targets = 130,
    darkens = 131,
    far_throw = 132,
    sees_hidden = 133,
    summoned = 134,
    permanent_condition = 135,
    immovable = 136,
    reflects_physical = 137,
    immune_to_skill = 139,
    reaction_skill = 140,
    once_only = 141,
    hunger_proof = 142,
    appraises_bag = 143,
    appraises_pickups = 144,
    partner_passive = 145,
    partner_skill = 146,
    support_when_hungry = 147,
    support_in_pinch = 148,
    support_when_hit = 149,
    support_at_death = 150,
    support_when_hurt = 151,
    support_on_approach = 152,
    support_on_contact = 153,
    cover = 154,
    endures = 155,
    counterpart = 156,
    side_step = 157,
    back_step = 158,
    shrink_scale = 159,
    cleanses = 160,
    stays_put = 161,
    sealed_by_reservation = 162,
    cell_filter = 163,
    centre_objects = 164,
    sealed_by_condition = 165,
    avoids_threats = 166,
    hold_motion = 169,
    support_when_drained = 170, ///< Calls on the partner when a skill has used up the MP.
};

/// Bits of the `subject` of `restriction`, `repair_factor` and their like: what is barred.
namespace restriction {
enum : std::uint32_t {
    acting = 0x002,
    basic_attacks = 0x008,
    spells = 0x010,
    throwing = 0x020,
    hostile_skills = 0x080,
    items = 0x100,
    food = 0x200,
    scrolls = 0x400,
    talismans = 0x800,
};
}

/// A row of "btPassive". What the parameters mean depends on the kind.
struct passiveinf_t {
    std::int32_t owner_id; ///< A unit, an item, a skill, a condition or a `passive_owner`.
    std::int32_t group;
    std::int32_t source_id; ///< The support skill it belongs to: read it through `source()`.
    passive kind;
    std::int32_t subject; ///< The condition, skill, element or statistic it is about.
    std::int32_t arg_a;
    std::int32_t arg_b;
    std::int32_t arg_c;
    float amount;
    float rate;
    float extra;

    bool curable : 1; ///< Removed by a cure-all.
    std::uint8_t : 1;
    bool anonymous : 1; ///< `source_id` does not count.
    std::uint8_t : 5;
    std::uint8_t : 8;
    std::uint8_t : 8;
    std::uint8_t : 8;

    std::int32_t source() const { return anonymous ? 0 : source_id; }
    /// The four integer parameters, from `subject` on.
    std::array<std::int32_t, 4> params() const { return {subject, arg_a, arg_b, arg_c}; }
    /// `amount`, `rate` or `extra`, for rows that give one value for each class of unit.
    float for_class(int unit_class) const
    {
        return unit_class == 0 ? amount : unit_class == 1 ? rate : extra;
    }
};
static_assert(sizeof(passiveinf_t) == 48);

/// The two 16-bit values that some kinds keep in one parameter.
constexpr std::int16_t low_half(std::int32_t word)
{
    return static_cast<std::int16_t>(word);
}
constexpr std::int16_t high_half(std::int32_t word)
{
    return static_cast<std::int16_t>(word >> 16);
}

/// Whether the `subject` of the kind is a condition id.
bool passive_kind_takes_condition(passive kind);

struct duration_range_t {
    std::int16_t min; ///< `open_bound` in either means that the condition never ends.
    std::int16_t max;
};

/// A row of "btCondition". The effects of a condition are the passive rows that it owns.
struct conditioninf_t {
    unaligned_t<std::int32_t> id;
    unaligned_t<std::int32_t> removed_ids[3];   ///< What it takes off its target.
    unaligned_t<std::int32_t> reflected_ids[2]; ///< What comes back when it is reflected.
    duration_range_t durations[2][3];           ///< By duration index, then class of target.
    std::int8_t same_side_turns;
    std::int8_t other_side_turns;

    std::uint8_t : 2;
    bool not_on_companions : 1;
    bool ailment : 1;         ///< Matches a blank subject of the "when afflicted" kinds.
    bool cleanses_warded : 1; ///< On a unit with `passive::ward` it also cures the curable.
    bool never_ticks : 1;
    bool transferable : 1;
    bool resistible : 1; ///< Matches a blank subject of `passive::condition_resist`.

    bool provokes : 1;              ///< Its target cries out.
    bool longer_on_boss_floors : 1; ///< There a class-1 target counts as class 2.
    bool ends_lurking : 1;
    std::uint8_t : 1;
    bool marked : 1;
    bool copied_to_allies : 1;
    bool copied_to_opponents : 1;
    bool blocks_warp : 1;

    bool listed_as_resistance : 1;
    bool warded_off : 1;
    bool follows_player : 1; ///< On a companion it lasts as long as it does on the player.
    std::uint8_t : 3;
    bool actor_rests : 1;
    bool actor_stilled : 1;
    std::uint8_t : 8;

    /// Whether the player may shrug off a second dose.
    bool can_be_shrugged_off() const { return provokes || ailment || resistible; }
};
static_assert(sizeof(conditioninf_t) == 54);

} // namespace pellmar::info

namespace pellmar::data {

/// False when `barred`, a set of `restriction` bits, excludes the row.
bool passive_applies_to_row(const info::skillinf_t& row, std::uint32_t barred);

} // namespace pellmar::data
