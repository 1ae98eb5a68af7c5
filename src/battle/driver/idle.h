#pragma once

#include "battle/fwd.h"

namespace pellmar::battle {

/// Whether the player has control and nothing is being shown; false while there is no driver.
bool idle_elapsed(const system_t& system);

} // namespace pellmar::battle
