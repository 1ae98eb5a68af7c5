#pragma once

#include "data/info/row_parts.h"

namespace pellmar::info {

/// What a skill row does. Most values name the action class that carries the row out.
enum class action_type : std::int32_t {
    none = 0,
    item = 1, ///< The head row of an item use.
    attack = 2,
    repair = 3,
    condition = 4,
    refresh = 5,
    balloon = 6,
    warp = 7,
    level = 8,
    curse = 9,
    capture = 11,
    summon = 12,
    call = 13,
    refine = 14,
    append = 15,
    detector = 16,
    retreat = 17,
    cremation = 18,
    remove = 19,
    dash = 20,
    knockback = 21,
    combine = 22,
    oust = 23,
    mutant = 24,
    rev_log = 25,
    down_mtg = 26,
    forget_map = 27,
    inflict = 28,
    forget_item = 29,
    hit = 30,
    alert = 31,
    drop_items = 32,
    sacrifice = 34,
    add_zone = 35,
    appraise = 36,
    steal = 37,
    req_step = 38,
    skill_set = 40, ///< Up to four skills that the AI weighs separately.
    e_summon = 41,
    absorb = 42,
    take_bomb = 45,
    greed = 47,
    swap = 49,
    follow_up = 50, ///< The skill that the AI uses next.
    walk = 51,
    dealert = 52,
    repos_valet = 55,
    loss = 56,
    add_tp = 58,
    add_trap = 59,
    bad_condition = 60,
    copy_conditions = 61,
    take = 62,
    add_trap_fr = 63,
    hug_condition = 64,
    usage_rate = 65,
    add_trap_ex = 66,
    jamming = 67,
    drop_equip = 68,
    message = 69,
    unequip = 70,
    r_summon = 71,
    dark_qmz = 72,
    y_summon = 73,
    auto_capture = 74,
    s_summon = 75,
    the_world = 76,
    z_summon = 77,
    sweets = 78,
    decurse = 79,
    append_vital = 80,
    anacoustic = 81,
    deanacoustic = 82,
    reset_hunger = 83,
    handover = 84,
    ensuite = 86,
    reserve_skill = 87,
    reserve_removal = 88,
    reserve_return = 89,
    add_trap_eff = 90,
    nothing = 91,
    support_table = 92, ///< Four support skills and their weights.
    scatter_foot = 93,
};

/// The bit of a skill id under which the skill's further rows are kept.
inline constexpr std::int32_t extra_rows_bit = 0x00800000;

/// The element of a row that strikes with whatever its user is.
inline constexpr std::int32_t own_element = -2;

/// The parameters of an `attack` row.
struct attack_params_t {
    bool physical : 1;
    bool magical : 1;
    bool from_max_hp : 1; ///< Based on the defender's maximum HP.
    bool from_hp : 1;     ///< Based on the defender's current HP.
    bool fixed_damage : 1;
    bool no_damage : 1;
    bool needs_mastery : 1; ///< Scaled only with `passive::mastery`.
    bool ignores_defence : 1;

    bool slays_family : 1; ///< Always critical against `family_id`.
    bool no_counter : 1;
    bool halved : 1;
    bool instant_kill : 1;
    bool gang_attack : 1; ///< Based on the attacker's level.
    bool item_attack : 1;
    bool one_damage : 1;
    bool standard_critical : 1; ///< Takes its critical chance from the configuration.

    bool cannot_kill : 1;
    bool doubled_when_marked : 1;
    bool times_mp : 1;
    bool hits_paralysed : 1; ///< The AI does not hold it back from a paralysed target.
    bool keeps_paralysis : 1;
    bool family_bonus : 1;
    std::uint8_t : 1;
    bool shown_as_factor : 1; ///< Its description gives a factor, not a percentage.

    bool punishes_marked : 1;
    std::uint8_t : 7;

    std::int32_t family_id;
    std::int8_t strong_percent;
    std::int8_t miss_percent;
    std::int8_t critical_percent;
};

/// The parameters of an `add_trap` row.
struct trap_params_t {
    std::int16_t halves[2];
    std::int8_t counts[4];
};

/// A row of "btSkill". A skill is its own row and those under its id with `extra_rows_bit`.
struct skillinf_t {
    std::int32_t id; ///< For the use of an item, the item's id.
    std::int8_t mp_cost;
    std::int8_t hunger_cost;
    std::int16_t dp_cost;
    std::int32_t motion_id;
    std::int32_t range_id;
    std::int32_t area_id;
    std::int32_t spare;
    std::int32_t sequence; ///< Orders the further rows of a skill.
    action_type type;
    union {
        std::int32_t params[5]; ///< By type; `blank` when left out.
        attack_params_t attack;
        trap_params_t trap;
    };
    float reals[4]; ///< By type; NaN when left out. Mostly scale, offset and multiplier.
    std::int32_t element;

    std::uint8_t : 1;
    bool spares_player : 1;
    std::uint8_t : 6;
    std::uint8_t : 8;
    std::uint8_t : 8;
    std::uint8_t : 8;

    bool not_remembered : 1; ///< The AI does not note it as its last skill.
    bool shows_unaffected : 1;
    std::uint8_t : 3;
    bool switch_only : 1;     ///< Switching the player is the whole use.
    bool remember_member : 1; ///< The user is the member that a later use switches back to.
    bool return_member : 1;   ///< Switches back to the member remembered.

    // The member that the player switches to before the use: the next one, or a given one.
    bool to_next_member : 1;
    bool to_member_10 : 1;
    bool to_member_20 : 1;
    bool to_member_30 : 1;
    bool no_busy_hold : 1;
    bool leaves_walk : 1; ///< A use at once walks on afterwards.
    bool first_phase_only : 1;
    bool second_phase_only : 1;

    bool boss_uses_freely : 1; ///< Needs neither a unit in reach nor a usage roll.
    bool keeps_facing : 1;
    bool own_cell_filter : 1; ///< Takes `cell_filter` rows from the skill, not the user.
    bool own_centre : 1;      ///< Takes `centre_objects` rows from the skill, not the user.
    std::uint8_t : 1;
    bool range_grows : 1; ///< With `passive::range_growth`.
    bool needs_hunger : 1;
    std::uint8_t : 1;
    std::uint8_t : 8;

    bool ignores_companions : 1;
    bool has_follow_ups : 1;
    bool player_range : 1; ///< Always the player's variant of its range.
    bool npc_range : 1;    ///< Always the other variant.
    bool not_in_melee : 1; ///< The AI puts it aside while an opponent is in reach.
    bool keeps_dp : 1;     ///< Its DP is required but not spent.
    bool weapon_skill : 1; ///< Follows the rules of a basic attack.
    bool user_calls_out : 1;

    bool reacts_at_true_area : 1;
    bool not_after_warp : 1;
    bool camera_to_player : 1;
    bool records_stand : 1;
    bool special_move : 1;
    bool no_reactions : 1;
    bool spares_focus : 1;
    bool spares_self : 1;

    bool no_dp_reward : 1;
    bool reports_no_effect : 1;
    bool frames_camera : 1;
    bool clears_indicator : 1;
    bool may_spare_self : 1;
    bool repositions : 1; ///< Rearranges the companions.
    bool needs_full_hp : 1;
    bool double_use : 1;

    bool not_reflected : 1;
    bool can_be_flicked : 1;
    bool remembers_targets : 1;
    bool placement : 1;
    bool farthest_first : 1;
    bool staggers_fully : 1;
    bool staggers_half : 1;
    bool staggers_quarter : 1;

    bool deviltry : 1;
    bool alerts : 1;
    bool incidental : 1; ///< Alone in a scripted use it leaves the target "unaffected".
    bool breaks_when_thrown : 1; ///< Of an item: thrown, it may break where it comes down.
    bool affects_allies : 1;
    bool affects_opponents : 1;
    bool widen : 1;
    bool basic_attack : 1;

    bool spell : 1;
    bool quiet : 1; ///< No casting effect, and no line for warping oneself.
    bool item_skill : 1;
    bool thrown : 1;
    bool hit_tested : 1;
    bool runs_first : 1; ///< A further row that goes before the skill's own.
    std::uint8_t : 1;
    bool needs_form : 1; ///< Only with `passive::form`.

    bool barred_in_form : 1;
    bool camera_before : 1;
    bool camera_during : 1;
    bool no_cast_effect : 1;
    bool covers_cells : 1;
    bool not_rated : 1; ///< Takes no part in the AI's usefulness test.
    bool free_when_failed : 1;
    std::uint8_t : 1;

    std::uint8_t : 1;
    bool direct_use : 1;       ///< Used at once, outside the turns.
    bool needs_free_hands : 1; ///< Not while holding or held.
    bool resets_camera : 1;
    bool favoured_in_hold : 1;
    bool camera_fits_all : 1;
    bool needs_no_target : 1;
    bool unannounced : 1;

    /// A row that no table holds, for the actions that the rules add by themselves.
    static skillinf_t built_in(action_type type);

    /// 0 nobody, 1 allies, 2 opponents, 3 both.
    int relation_mode() const { return (affects_allies ? 1 : 0) + (affects_opponents ? 2 : 0); }
    bool is_attack_like() const { return basic_attack || weapon_skill; }
    bool is_rated() const { return hit_tested && !not_rated; }
    /// The id of the skill that the row belongs to.
    std::int32_t skill_id() const { return id & ~extra_rows_bit; }
};
static_assert(sizeof(skillinf_t) == 88);

} // namespace pellmar::info

namespace pellmar::data {

/// How the target of a row stands to its user.
struct flag_filter_t {
    bool ally = false;
    bool opponent = false;

    /// Whether `row` applies to such a target.
    bool accepts(const info::skillinf_t& row) const
    {
        return (ally && row.affects_allies) || (opponent && row.affects_opponents);
    }
};

/// Whether the row is aimed against whoever it hits.
inline bool effect_entry_is_active(const info::skillinf_t& row)
{
    return row.affects_opponents;
}

/// The money that a `take` row moves.
struct cost_rule_t {
    bool by_level = false;
    std::int32_t base = 0;
    float ratio = 1.0f;

    /// The mode is the row's first parameter, the base its second, the ratio its first real.
    explicit cost_rule_t(const info::skillinf_t& row);

    /// At least 1.
    std::int32_t compute(std::int32_t level) const;
};

} // namespace pellmar::data
