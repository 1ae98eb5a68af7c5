#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <span>

/// Filters, orders and searches over units and cells. All keep the order of what they leave equal.
namespace pellmar::battle::logic {

using cell_list_t = std::vector<horizontal_t>;

/// NaN when either has no value.
float squared_distance(stratum::grid_point_t a, stratum::grid_point_t b);

void drop_player_units(unit_list_t& units);
void keep_units_overlapping(unit_list_t& units, const stratum::grid_rect_t& area);
/// The unit whose centre is nearest comes first.
void order_by_distance_from(unit_list_t& units, stratum::grid_point_t point);

/// Brings to the front the cells that lie, seen from `point`, the way that `unit` faces, and
/// returns how many they are. It swaps from both ends, so this one does not keep the order.
std::size_t partition_by_facing(cell_list_t& cells, stratum::grid_point_t point,
                                const unit_t& unit);
/// The index of the first of the farthest cells; 0 when there are none.
std::size_t farthest_cell(std::span<const horizontal_t> cells, stratum::grid_point_t point);
/// The cells of `a` that are not in `b`; both ascend.
cell_list_t cell_difference(std::span<const horizontal_t> a, std::span<const horizontal_t> b);

/// The centres of the companions' areas.
std::vector<stratum::grid_point_t> collect_unit_centres(const system_t& system);

/// `value` brought into [low, high) by whole turns.
constexpr std::int32_t wrap_into_range(std::int32_t value, std::int32_t low, std::int32_t high)
{
    const std::int64_t span = std::int64_t{high} - low;
    return static_cast<std::int32_t>(low + ((std::int64_t{value} - low) % span + span) % span);
}

} // namespace pellmar::battle::logic
