#pragma once

#include "battle/fwd.h"

// What a defeated enemy leaves for the party: a word (kotodama), a soul (youkon) or companion
// power (youriki). Each has a switch for ordinary enemies and one for bosses.

namespace pellmar::battle {

/// What a drop came from.
namespace drop_result {
enum : std::int32_t { none = 0, normal = 1, boss = 2 };
}

/// The kotodama id that defeating a unit of `unit_id` leaves, or 0.
std::int32_t kotodama_drop(system_t& system, std::int32_t unit_id, bool from_boss);
/// The kotodama of a species in a class: 0 for species 0.
std::int32_t kotodama_id(std::int32_t species, std::int32_t kotodama_class);

std::int32_t youkon_drop(system_t& system, bool from_boss, bool second_rate);
/// The youkon that a drop of `kind` is worth.
std::int32_t youkon_drop_count(system_t& system, std::int32_t kind);

std::int32_t youriki_drop(system_t& system, std::int32_t species, unit_t& unit, bool second_rate);

/// Whether `unit`, a boss, is the last of its species on the floor; a species counts once.
bool is_last_of_species(system_t& system, const unit_t& unit);

} // namespace pellmar::battle
