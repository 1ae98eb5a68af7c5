#pragma once

/// The entries of the battle configuration. The defaults are with whoever reads an entry.
namespace pellmar::config::entry {

enum : int {
    hunger_base_limit = 3,
    hunger_limit = 4,
    player_max_level = 6,
    valet_max_level_override = 7,
    valet_max_level = 8,
    money_limit = 9,
    refine_limit = 10, ///< Also the length of the cost table.
    cost_top = 11,
    cost_factor = 12,
    cost_addend = 13,
    sale_factor = 14,
    weapon_sale_factor = 15,
    armour_sale_factor = 16,
    refine_price_rate = 17, ///< What each point of refining adds to a price, as a fraction.
    found_refine_rate = 18, ///< The best refine value found, for each level of the floor.
    found_append_chance = 19,
    exp_share_victor = 21,
    exp_share_player = 22,
    exp_share_companions = 23,
    exp_share_absent = 24,
    capture_exp_factor = 25,
    pinch_ratio = 26,
    low_hunger_ratio = 27,
    enemy_pinch_ratio_first = 28,
    enemy_pinch_ratio_last = 29,
    trap_avoid_chance = 30,
    confused_skill_chance = 31,
    confused_step_chance = 32,
    confused_stumble_chance = 33,
    repair_useful_ratio = 34,
    repair_useful_exponent = 35,
    repair_useful_low = 36,
    repair_useful_high = 37,
    found_locked_chance = 38,
    found_appraised_chance = 39,
    shrug_off_chance = 40,
    dp_percent_divisor = 42,
    kotodama_drop_chance = 43,
    dp_reward = 48,
    dp_reward_mutant = 49,
    dp_reward_boss = 50,
    dp_reward_capture = 51,
    dp_tracked_factor = 52,
    miasma_levels = 53,
    critical_chance = 63,
    scaled_critical_factor = 64,
    knockback_ratio_player = 65,
    knockback_ratio_companion = 66,
    knockback_ratio_enemy = 67,
    knockback_ratio_boss = 68,
    family_bonus = 69,
    dp_drain = 70,
    camp_camera_pitch = 71,
    camp_effect_size = 72,
    radar_cell_size = 73,
    large_radar_fraction = 74,
    large_radar_cell_limit = 75,
    appraise_all_chance = 76,
    throw_height = 77,
    figure_popup_scale = 82,
    enemy_sensing_range = 83,
    special_floor_chance = 85,
    all_rescue_chance = 86,
    floor_min_width = 87,
    floor_min_depth = 88,
    floor_max_width = 89,
    floor_max_depth = 90,
    small_room_width = 91,
    small_room_depth = 92,
    antechamber_width = 93,
    antechamber_depth = 94,
    spawn_limit_per_room = 95,
    npc_sight = 96,
    steal_drop_chance = 97,
    starvation_rate = 107,
    hunger_step = 108,
    hunger_step_companions = 109,
    famine_rate = 110,
    hunger_step_threshold = 111,
    regeneration_base = 112,
    regeneration_per_level = 113,
    regeneration_factor = 114,
    general_point_size = 115,
    party_mutant_scale = 117,
    enemy_mutant_scale = 118,
    mutant_level_bonus = 119,
    carried_item_chance = 127,
    carried_items = 128, ///< Eight pairs of a weight and an item id.
    mutant_items = 146,  ///< Four such pairs.
    strong_hit_rate = 157,
    strong_hit_damage = 158,
    defeat_sound_volume = 161,
    scenery_drop_chance = 162,
    scenery_missile_weight = 163,
    maze_exp_factor = 165,
    solitude_exp_factor = 166,
    mutant_countdown = 180,
    reach_minimum = 182,
    reach_of_room = 183,
    reach_bonus = 184,
    reach_of_floor = 185,
    youkon_limit = 187,
    valet_youkon_limit = 188,
    youkon_unit_cost = 189,
    youriki_rolls = 197,
    youriki_rank_count = 198,
    trap_list = 206,     ///< Pairs of a trap id and its weight.
    balloon_sheer = 225, ///< Plus the kind of balloon.
    break_chance = 228,
    break_weights = 229, ///< For one, two and three pieces.
    hold_lift_time = 233,
    hold_drop_time = 234,
    boss_floor_sizes = 237, ///< Five pairs of a width and a depth.
};

constexpr int miasma_turn(int level)
{
    return 54 + 3 * level;
}
constexpr int miasma_opacity(int level)
{
    return 55 + 3 * level;
}
constexpr int miasma_dp_factor(int level)
{
    return 56 + 3 * level;
}
constexpr int youriki_requirement(int rank)
{
    return 197 + 2 * rank;
}
constexpr int youriki_cost(int rank)
{
    return 198 + 2 * rank;
}

} // namespace pellmar::config::entry

/// The entries of the configuration that differs by language.
namespace pellmar::config::local_entry {
enum : int { wide_caption_centre = 0, floor_number_x = 1 };
}
