#pragma once

#include "battle/fwd.h"

namespace pellmar::battle {

/// Warns the party, level by level, that it has stayed on the floor too long, as the turns of
/// the configuration are reached. `catch_up` brings a restored battle back to its level without
/// a word in the log, announcing every level that has been passed.
void check_turn_warnings(system_t& system, bool catch_up);

/// The rank of the floor's stage, as the game's script has it; at least 1. It is asked once.
std::int32_t stage_rank(system_t& system);

} // namespace pellmar::battle
