#pragma once

#include "battle/stratum/grid.h"

/// Distances between areas, in king's moves. A large area is measured at its four corners.
namespace pellmar::battle::logic {

std::int32_t point_area_distance(horizontal_t point, const stratum::grid_rect_t& area);
std::int32_t area_distance(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b);
/// Whether they touch, at a corner at least, or overlap.
bool areas_adjacent(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b);

} // namespace pellmar::battle::logic
