#pragma once

#include "battle/fwd.h"
#include "data/horizontal.h"

#include <cstdint>
#include <vector>

// Every move of a unit by one cell ends here, whether the player walks or an AI moves it.

namespace pellmar::battle::logic {

/// One of the steps that a search tries, from a given origin.
struct grid_step_t {
    grid_step_t(horizontal_t origin, std::int32_t dir);

    std::int32_t dir = -1; ///< -1 stays.
    std::int32_t x = 0;    ///< The cell reached.
    std::int32_t z = 0;
    std::int32_t cell = -1; ///< Its grid index; -1 off the floor.
};

/// Moves the unit one cell towards `dir`, or where a passive turns it, and appends the move to
/// `orders`. `mode` is the caller's AI mode. True whenever it returns: the unit acted.
bool step_unit(order_list_t& orders, unit_t& unit, std::int32_t mode, std::int32_t avoid_markers,
               std::int32_t dir, bool no_confusion);

/// The eight steps from the unit's origin, in random order.
std::vector<grid_step_t> shuffled_steps(const unit_t& unit);

/// Takes the first of `steps` that can be taken: 1 when one was, -1 when a stay came first, 0
/// when none could be.
std::int32_t try_steps(order_list_t& orders, unit_t& unit, std::int32_t mode,
                       std::int32_t avoid_markers, const std::vector<grid_step_t>& steps,
                       std::int32_t rule);
bool try_steps_for_mode(order_list_t& orders, unit_t& unit, std::int32_t mode,
                        std::int32_t avoid_markers, const std::vector<grid_step_t>& steps);

} // namespace pellmar::battle::logic
