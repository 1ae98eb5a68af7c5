#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"

namespace pellmar::battle::unit {

/// One unit clinging to another. The `holder` is the one that was grabbed: it bears the condition,
/// owns this record, and carries the `held` unit, the grabber, on its own cells.
struct hug_t {
    serial_t holder_serial = 0;
    std::weak_ptr<unit_t> holder;
    serial_t held_serial = 0;
    std::weak_ptr<unit_t> held;

    horizontal_t position{-1, -1};           ///< Where the holder stands.
    horizontal_t first_position{-2, -2};     ///< Where it stood when it was grabbed.
    horizontal_t held_position{-1, -1};      ///< Where the grabber came from.
    stratum::dir_t dir = stratum::dir::none; ///< The way that the grabber came.

    /// Takes `position` from the holder, when both units still are.
    void refresh();
    /// Where the grabber drops: back where it came from, or, once the holder has moved, next to it.
    horizontal_t front_cell() const;
    /// The grabber's area there.
    stratum::grid_rect_t front_area() const;
};

/// Ends any holds of the two and makes one between them; nobody is moved. Returns the direction in
/// which the holder faces the grabber.
stratum::dir_t hug_link(unit_t& holder, unit_t& held);

/// The grabber that `unit` carries; null when there is none.
unit_ptr carried_unit(const unit_t& unit);
/// The unit that carries the grabber `unit`.
unit_ptr carrier_of(const unit_t& unit);
/// The other unit of its hold, from either end.
unit_ptr hug_partner(const unit_t& unit);

/// All empty when there was no hold, or the grabber is gone.
struct broken_hold_t {
    horizontal_t cell = horizontal_t::none(); ///< Where the grabber drops.
    unit_ptr holder;
    unit_ptr held;
};

/// Ends the hold that `holder` owns; nobody is moved.
broken_hold_t break_hold(unit_t& holder);

} // namespace pellmar::battle::unit
