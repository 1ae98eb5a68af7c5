#pragma once

#include "battle/fwd.h"

namespace pellmar::battle {

/// Whether the player has control and nothing is being shown; false while there is no driver.
bool idle_elapsed(const system_t& system);

/// The same, counting the camp's menus opened over the battle as nothing being shown.
bool idle_under_menus(const system_t& system);

} // namespace pellmar::battle
