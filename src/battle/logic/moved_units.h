#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"
#include "battle/unit/object.h"
#include "data/horizontal.h"

#include <map>

// Which units moved while a use or a turn ran, so that what the player sees can be shown anew.

namespace pellmar::battle::logic {

/// The units that moved, each with where it stood before; a unit that came onto the floor in
/// the meantime, with where it stands now. A position off the floor is `horizontal_t::none()`.
struct moved_units_t {
    std::map<unit_ptr, horizontal_t, unit::by_serial_t> moved;
    bool arrivals = false; ///< A unit came onto the floor.
};

/// Where every unit of the battle stood when it was taken.
class unit_snapshot_t {
public:
    explicit unit_snapshot_t(system_t& battle);
    /// Brings the snapshot up to date: rebuilt when units came or went, and the units that came
    /// onto the floor in the meantime are forgotten.
    void refresh();

private:
    friend moved_units_t collect_moved_units(unit_snapshot_t& snapshot);

    struct entry_t {
        std::weak_ptr<unit_t> unit;
        stratum::grid_no cell;
    };

    system_t* battle_;
    std::vector<entry_t> entries_;
    std::uint32_t change_serial_ = 0; ///< Of the unit map, when the entries were taken.
};

/// The units that moved since the snapshot, whose cells it then takes.
moved_units_t collect_moved_units(unit_snapshot_t& snapshot);

/// Picks up what lies at the commanding player's feet. True when that stops the turn.
bool pick_up_at_feet(order_list_t& orders, player_unit_t& unit);

} // namespace pellmar::battle::logic
