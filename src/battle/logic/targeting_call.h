#pragma once

// What the two phases of one targeting computation share. Only they include it.

#include "battle/logic/meddling.h"
#include "battle/logic/range_table.h"
#include "battle/logic/targeting.h"
#include "battle/stratum/grid.h"

namespace pellmar::battle::logic {

struct targeting_call_t {
    const info::skillinf_t& row;
    range_key_t key;
    bool widen;
    unit_t& user;
    stratum::dir_t facing;
    bool fallback;
    bool both_sides;
    bool display;
    rand_seed_t seed;
    system_t& system;

    target_set_t result;
    stratum::grid_rect_t focus; ///< The aim of groups that aim at no unit or cell.
    bool aim_fixed = false;     ///< The focus is final.
    range_variant_t area_variant = range_variant_t::full;
    IS_MEDDLING_UNIT::context_ptr meddling; ///< Taken by a nearest-first reach, for the call.

    unit_list_t collect(std::span<const horizontal_t> cells, bool force) const
    {
        return collect_target_units(user, row, both_sides, widen, cells, force);
    }
};

/// Fills the reach, the focus and the area of the use.
void compute_reach(targeting_call_t& call);
/// Makes the groups from them.
void compute_groups(targeting_call_t& call);

/// The squared distance; NaN for a cell without a value.
inline float cell_distance(horizontal_t cell, stratum::grid_point_t point)
{
    if (!cell.has_value())
        return std::numeric_limits<float>::quiet_NaN();
    const float dx = static_cast<float>(cell.x) - point.x;
    const float dz = static_cast<float>(cell.z) - point.z;
    return dx * dx + dz * dz;
}

/// Nearest to `point` by squared distance, equals in their order.
void sort_cells_by_distance(std::vector<horizontal_t>& cells, stratum::grid_point_t point);
void sort_unique_cells(std::vector<horizontal_t>& cells);

} // namespace pellmar::battle::logic
