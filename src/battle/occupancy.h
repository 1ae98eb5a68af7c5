#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <vector>

namespace pellmar::battle {

/// The first cells of the units that block routes, ascending. Built when first asked for after
/// `floor_state_t::blocking_unit_cells` was reset.
const std::vector<stratum::grid_no>& blocking_unit_cells(const system_t& system);
/// The cells of the zones on the floor, ascending; likewise.
const std::vector<stratum::grid_no>& marker_object_cells(const system_t& system);
/// Whether any zone lies on the floor.
inline bool has_marked_floor_objects(const system_t& system)
{
    return !marker_object_cells(system).empty();
}
/// Whether a zone lies in the rectangle, whose ends are exclusive.
bool rect_has_marker_object(const system_t& system, const stratum::grid_rect_t& area);

/// An exit of the floor, and where it leads.
struct exit_search_t {
    std::shared_ptr<ltrap_t> trap; ///< Null when there is none.
    std::int32_t kind = -1;
    std::int32_t target = 0;
    std::int32_t word = 0;
    bool flag = false;
};

/// The way out that the floor offers: an exit to the retreat or a second exit at once, else the
/// one to skip a floor, else the one to the next. Without one, `fallback` as it is.
exit_search_t find_exit_trap(const system_t& system, const exit_search_t& fallback = {});

} // namespace pellmar::battle
