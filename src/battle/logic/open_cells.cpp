#include "battle/logic/open_cells.h"

#include "battle/logic/area_geometry.h"
#include "battle/logic/placement.h"

namespace pellmar::battle::logic {

std::vector<horizontal_t> collect_open_cells(const system_t& system,
                                             const stratum::grid_rect_t& area)
{
    std::vector<horizontal_t> cells;
    for (const horizontal_t cell : rect_cells(area))
        if (is_walkable_cell(system, cell))
            cells.push_back(cell);
    return cells;
}

std::optional<horizontal_t> place_among_cells(const system_t& system, const info::unitinf_t& row,
                                              const std::vector<horizontal_t>& cells)
{
    const placement_t rules = placement_t::of(system, row);
    for (const horizontal_t cell : cells)
        if (can_place_at(rules, cell))
            return cell;
    return std::nullopt;
}

} // namespace pellmar::battle::logic
