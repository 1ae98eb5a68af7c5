#pragma once

#include "battle/fwd.h"

#include <cstdint>

namespace pellmar::battle {

/// Raised whenever companions may have joined, and whenever a companion comes, goes, falls or
/// rises again: a battle then counts their species again.
std::int32_t& deviltry_generation();

/// Companions have joined: the deviltry skills that they open now are told in the log, each by
/// its name in the skills' colour.
void btl_added_summons(system_t& system);

} // namespace pellmar::battle
