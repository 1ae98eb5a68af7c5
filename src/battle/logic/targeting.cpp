// The entry points of targeting, and what both of its phases use.

#include "battle/logic/target_tests.h"
#include "battle/logic/targeting_call.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "data/info/skill_row.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::logic {

target_set_t compute_targets(const info::skillinf_t& row, const range_key_t& key, bool widen,
                             unit_t& user, stratum::dir_t facing, bool fallback, bool both_sides,
                             bool display, rand_seed_t seed)
{
    targeting_call_t call{row,        key,     widen, user,          facing, fallback,
                          both_sides, display, seed,  user.system(), {},     user.area()};
    compute_reach(call);
    compute_groups(call);
    return std::move(call.result);
}

target_set_t compute_targets_seeded(const info::skillinf_t& row, const rand_seed_t& seed,
                                    unit_t& user, stratum::dir_t facing, bool fallback,
                                    bool both_sides)
{
    return compute_targets(row, {}, row.widen, user, facing, fallback, both_sides, false, seed);
}

target_set_t preview_skill(const info::skillinf_t& row, unit_t& user, stratum::dir_t facing)
{
    std::int32_t kind = row.area_id;
    if (kind == range_id::random_cell || kind == range_id::random_unit ||
        kind == range_id::floor_objects)
        kind = range_id::whole;
    return compute_targets(row, {}, row.widen, user, facing, true, false, true, rand_seed_t(kind));
}

unit_list_t collect_target_units(const unit_t& user, const info::skillinf_t& row, bool both_sides,
                                 bool widen, std::span<const horizontal_t> cells, bool force)
{
    const int row_mode = row.relation_mode();
    const int mode =
        (force || both_sides) && row_mode != relation::nobody ? relation::anybody : row_mode;
    unit_list_t units;
    if (cells.empty())
        return units;
    // A unit none of whose cells lies in the cells' bounds is left out before the dearer tests.
    stratum::grid_rect_t bounds{cells.front().x, cells.front().z, cells.front().x + 1,
                                cells.front().z + 1};
    for (const horizontal_t cell : cells) {
        bounds.x0 = std::min(bounds.x0, cell.x);
        bounds.z0 = std::min(bounds.z0, cell.z);
        bounds.x1 = std::max(bounds.x1, cell.x + 1);
        bounds.z1 = std::max(bounds.z1, cell.z + 1);
    }
    // Nothing here adds or erases units, so the plain walk serves.
    for (const unit_ptr& candidate : user.system().units.all()) {
        if (!candidate ||
            (both_sides && row_mode == relation::opponents && candidate.get() == &user))
            continue;
        const stratum::grid_rect_t& area = candidate->area();
        if (area.x1 <= bounds.x0 || bounds.x1 <= area.x0 || area.z1 <= bounds.z0 ||
            bounds.z1 <= area.z0)
            continue;
        if (candidate->hp() >= 1.0 && relation_ok(user, *candidate, mode) &&
            target_in_reach(user, candidate->area(), widen, cells))
            units.push_back(candidate);
    }
    return units;
}

void sort_cells_by_distance(std::vector<horizontal_t>& cells, stratum::grid_point_t point)
{
    // A cell without a value counts as the farthest, which keeps the order strict.
    std::ranges::stable_sort(cells, {}, [point](horizontal_t cell) {
        const float d = cell_distance(cell, point);
        return std::isnan(d) ? std::numeric_limits<float>::infinity() : d;
    });
}

void sort_unique_cells(std::vector<horizontal_t>& cells)
{
    std::ranges::sort(cells);
    cells.erase(std::ranges::unique(cells).begin(), cells.end());
}

} // namespace pellmar::battle::logic
