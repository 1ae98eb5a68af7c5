#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <optional>
#include <vector>

// Free cells of an area, and a place for something among them.

namespace pellmar::battle::logic {

/// The floor cells inside `area` that are not rock, in (z, x) order.
std::vector<horizontal_t> collect_open_cells(const system_t& system,
                                             const stratum::grid_rect_t& area);

/// The first of `cells` where a thing of `row` may be placed; none when there is no such cell.
std::optional<horizontal_t> place_among_cells(const system_t& system, const info::unitinf_t& row,
                                              const std::vector<horizontal_t>& cells);

} // namespace pellmar::battle::logic
