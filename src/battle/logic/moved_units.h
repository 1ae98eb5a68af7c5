#pragma once

#include "battle/fwd.h"
#include "data/horizontal.h"

#include <map>

// Which units moved while a use or a turn ran, so that what the player sees can be shown anew.

namespace pellmar::battle::logic {

/// The units that moved, each with the cell it stood on before.
struct moved_units_t {
    std::map<unit_ptr, horizontal_t> moved;
    bool arrivals = false; ///< A unit came onto the floor.
};

/// Where every unit of the battle stood when it was taken.
class unit_snapshot_t {
public:
    explicit unit_snapshot_t(const system_t& battle);
    /// Brings the snapshot up to date.
    void refresh(const system_t& battle);

private:
    friend moved_units_t collect_moved_units(unit_snapshot_t& snapshot);
    const system_t* battle_ = nullptr;
    std::map<serial_t, horizontal_t> cells_;
    std::uint64_t serial_ = 0;
};

/// The units that moved since the snapshot, whose cells it then takes.
moved_units_t collect_moved_units(unit_snapshot_t& snapshot);

/// Picks up what lies at the commanding player's feet. True when that stops the turn.
bool pick_up_at_feet(order_list_t& orders, player_unit_t& unit);

} // namespace pellmar::battle::logic
