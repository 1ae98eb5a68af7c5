#pragma once

#include "data/info/passive_row.h"

#include <array>

namespace pellmar::info {

/// Every kind that the rules know, in the order of their numbers.
inline constexpr std::array<passive, 147> passive_kinds = {
    passive::stat_bonus, passive::inflict, passive::condition_resist, passive::element_power,
    passive::element_resist, passive::skill_power, passive::damage_taken_bound,
    passive::damage_dealt, passive::damage_taken, passive::hunger_rate, passive::theft_guard,
    passive::trap_chance, passive::lays_traps, passive::experience_bonus, passive::detection,
    passive::life_drain, passive::critical, passive::strong_hit, passive::hp_per_turn,
    passive::hp_share_per_turn, passive::no_regeneration, passive::restriction, passive::confused,
    passive::fast, passive::slow, passive::blind, passive::alternate_family,
    passive::damage_from_unit, passive::badge, passive::blocks, passive::mastery, passive::ward,
    passive::form, passive::veers, passive::damage_factor, passive::repair_factor,
    passive::counter_skill, passive::splits, passive::transforms, passive::condition_mark,
    passive::flees, passive::hunger_drain, passive::incapacitated, passive::cured_by_hit,
    passive::condition_speed, passive::family_power, passive::weapon_attack, passive::weapon_area,
    passive::attack_base, passive::backlash, passive::power_when_afflicted, passive::sight,
    passive::family_harmless, passive::free_hunger_cost, passive::trap_support,
    passive::family_critical, passive::damage_when_afflicted, passive::escapes_hold,
    passive::hold_damage, passive::guard_in_hold, passive::poison_proof, passive::greed,
    passive::proximity_aura, passive::critical_proof, passive::second_wind, passive::no_recovery,
    passive::strong_hit_cap, passive::lurks, passive::undetectable, passive::range_growth,
    passive::sealed_skill, passive::physical_guard, passive::magical_guard, passive::counterattack,
    passive::watches, passive::regeneration_bonus, passive::forgetful, passive::basic_attack,
    passive::condition_effect, passive::physical_power, passive::magical_power,
    passive::opening_skill, passive::spares_self, passive::condition_power, passive::hardened,
    passive::flicks_weapon, passive::usage_bonus, passive::skill_area, passive::evasion,
    passive::skill_range, passive::curse_proof, passive::item_ageing, passive::duration_bonus,
    passive::skill_motion, passive::answers_affliction, passive::repair_power,
    passive::avoids_targets, passive::sealed_by_hp, passive::aura_size, passive::hold_bonus,
    passive::spares_units, passive::sealed_by_chance, passive::skill_substitute,
    passive::poison_heals, passive::parting_condition, passive::alert_response,
    passive::follows_up, passive::strong_throw, passive::item_strong_hit, passive::prefers_targets,
    passive::darkens, passive::far_throw, passive::sees_hidden, passive::summoned,
    passive::permanent_condition, passive::immovable, passive::reflects_physical,
    passive::immune_to_skill, passive::reaction_skill, passive::once_only, passive::hunger_proof,
    passive::appraises_bag, passive::appraises_pickups, passive::partner_passive,
    passive::partner_skill, passive::support_when_hungry, passive::support_in_pinch,
    passive::support_when_hit, passive::support_at_death, passive::support_when_hurt,
    passive::support_on_approach, passive::support_on_contact, passive::cover, passive::endures,
    passive::counterpart, passive::side_step, passive::back_step, passive::shrink_scale,
    passive::cleanses, passive::stays_put, passive::sealed_by_reservation, passive::cell_filter,
    passive::centre_objects, passive::sealed_by_condition, passive::avoids_threats,
    passive::hold_motion, passive::support_when_drained,
};

} // namespace pellmar::info
