#pragma once

#include "battle/fwd.h"

#include <cstdint>

// The amounts that the battle hands out, scaled by how it stands.
namespace pellmar::battle {

/// `a` raised while a boss stands (when `tracked`) and once the turn warnings have begun, then
/// multiplied by the difficulty's rate and rounded.
std::int32_t scaled_rate(const system_t& system, double a, bool tracked);
/// The same for the battle configuration's `entry`; the mutant's and the boss's own rewards do
/// not take the standing boss into account.
std::int32_t scaled_config_rate(const system_t& system, int entry);
/// The same for 1.
std::int32_t scaled_config_rate(const system_t& system);

} // namespace pellmar::battle
