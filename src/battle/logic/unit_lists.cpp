#include "battle/logic/unit_lists.h"

#include "battle/stratum/direction.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::logic {

float squared_distance(stratum::grid_point_t a, stratum::grid_point_t b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

void drop_player_units(unit_list_t& units)
{
    std::erase_if(units, [](const unit_ptr& unit) { return unit->is_player(); });
}

void keep_units_overlapping(unit_list_t& units, const stratum::grid_rect_t& area)
{
    std::erase_if(units, [&](const unit_ptr& unit) { return !unit->area().overlaps(area); });
}

void order_by_distance_from(unit_list_t& units, stratum::grid_point_t point)
{
    std::ranges::stable_sort(units, {}, [&](const unit_ptr& unit) {
        return squared_distance(stratum::rect_center(unit->area()), point);
    });
}

std::size_t partition_by_facing(cell_list_t& cells, stratum::grid_point_t point,
                                const unit_t& unit)
{
    const auto faced = [&](horizontal_t cell) {
        const stratum::grid_point_t centre = stratum::grid_to_float(cell);
        return stratum::vector_to_dir(stratum::grid_point_t{centre.x - point.x,
                                                            centre.z - point.z}) == unit.dir;
    };
    return static_cast<std::size_t>(std::partition(cells.begin(), cells.end(), faced) -
                                    cells.begin());
}

std::size_t farthest_cell(std::span<const horizontal_t> cells, stratum::grid_point_t point)
{
    std::size_t best = 0;
    float best_distance = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float distance = squared_distance(stratum::grid_to_float(cells[i]), point);
        // NaN is never larger, so a cell without a value never takes the place of another.
        if (i == 0 || distance > best_distance) {
            if (i == 0 || !std::isnan(distance)) {
                best = i;
                best_distance = distance;
            }
        }
    }
    return best;
}

cell_list_t cell_difference(std::span<const horizontal_t> a, std::span<const horizontal_t> b)
{
    cell_list_t out;
    std::ranges::set_difference(a, b, std::back_inserter(out));
    return out;
}

std::vector<stratum::grid_point_t> collect_unit_centres(const system_t& system)
{
    std::vector<stratum::grid_point_t> centres;
    system.companions.for_each([&](valet_unit_t& companion) {
        centres.push_back(stratum::rect_center(companion.area()));
    });
    return centres;
}

} // namespace pellmar::battle::logic
