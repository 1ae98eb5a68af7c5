#pragma once

#include "battle/fwd.h"

#include <list>
#include <map>
#include <optional>
#include <set>

namespace pellmar::battle {

/// Who has noticed whom.
struct sighting_state_t {
    /// The watchful units, which look around whenever the player has moved.
    std::list<std::weak_ptr<npc_unit_t>> watchers;
    /// Those of them that will first do so when the player is given control.
    std::map<serial_t, std::weak_ptr<npc_unit_t>> pending_reactions;

    std::set<serial_t> hidden_opponents;
    std::set<serial_t> sighted_opponents;
    std::weak_ptr<int> sighting_cell; ///< Alive until a sighting has been shown.

    /// In a restored battle, the units that had markers on the radar.
    std::optional<std::set<serial_t>> marked_units;

    /// The watchers that still are; the others are forgotten.
    std::vector<npc_ptr> live_watchers();
};

} // namespace pellmar::battle
