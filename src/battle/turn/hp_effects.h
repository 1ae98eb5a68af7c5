#pragma once

#include "battle/turn/turn_steps.h"

#include <map>

// The parts of a turn's hit-point effects that decide the figures, apart from their reports.

namespace pellmar::battle::logic {

/// Keys of the effects that no condition owns.
namespace turn_effect_key {
enum : std::int32_t { while_aura_on = -3, burning_zone = -4, miasma_zone = -5 };
}

/// The floor objects that hurt whoever stands in them.
namespace zone_row {
enum : std::int32_t { burning = 1015, miasma = 1016 };
}

/// What a turn does to a unit's hit points, by cause: gains positive, losses negative.
struct turn_effects_t {
    std::map<std::int32_t, double> gain;
    std::map<std::int32_t, double> loss;
};

/// Its passives, its conditions and its holder.
turn_effects_t gather_own_effects(unit_t& unit, hp_change_t& h);
/// The floor objects that it stands in.
void gather_floor_effects(unit_t& unit, turn_effects_t& effects);
/// Caps, factors and inversions.
void modify_effects(const unit_t& unit, turn_effects_t& effects);

/// Adds a heal to the turn: at least 1. Returns the figure.
std::int32_t record_heal(hp_change_t& h, double amount);
/// Adds a damage: at least 1. The first of a turn is its cause. Returns the figure.
std::int32_t record_damage(hp_change_t& h, double amount, std::int32_t cause,
                           const std::array<std::uint8_t, 8>& detail = {});

/// What the attack row `skill` of `source` does to `target` this turn: a unit strikes with its
/// own figures and passives, a floor object with those that its row gives at the floor's level.
/// No critical, no strong hit, no miss; the figure may be 0 or, healing, negative.
double turn_hit_damage(object_t& source, unit_t& target, const info::skillinf_t& skill);

} // namespace pellmar::battle::logic
