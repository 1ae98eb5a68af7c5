#pragma once

#include "battle/fwd.h"

#include <memory>

namespace pellmar::driver {
class container_t;
}

namespace pellmar::battle {

/// While set, the player's gauges are not shown again. Off unless someone keeps the HUD back.
bool& hud_suppressed();

/// The hunger of the active player and the panels of the companions, queued on `container`.
void show_player_gauges(system_t& system, const std::shared_ptr<driver::container_t>& container);

/// What a restored battle shows: every unit and floor object where it stands, the camera on the
/// active player, and the HUD.
void restore_presentation(system_t& system);

} // namespace pellmar::battle
