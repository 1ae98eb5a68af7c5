// Where a thrown item comes down: on the target area, first on the line that it flies along.

#include "battle/act/action.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/unit.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace pellmar::battle::logic {
namespace {

float coordinate(std::int32_t value)
{
    return value == no_int_value ? std::numeric_limits<float>::quiet_NaN()
                                 : static_cast<float>(value);
}

stratum::grid_point_t point_of(horizontal_t cell)
{
    return {coordinate(cell.x), coordinate(cell.z)};
}

} // namespace

stratum::grid_point_t find_throw_landing(const act::action_t& order, horizontal_t start_cell,
                                         stratum::grid_point_t start, const unit_t& user)
{
    const stratum::grid_rect_t& area = order.target_area;
    if (area.width() == 1 && area.height() == 1)
        return point_of(area.first());
    if (area.empty())
        return stratum::rect_center(area);
    const bool diagonal = stratum::is_diagonal(user.dir);
    // Smaller keys first: off the line, the Manhattan distance, then the straight one. A NaN
    // distance never wins, so a cell without a value comes last among its equals.
    const auto key = [&](horizontal_t cell) {
        const std::int32_t dx = std::abs(cell.x - start_cell.x);
        const std::int32_t dz = std::abs(cell.z - start_cell.z);
        const bool on_line = diagonal ? dx == dz : dx == 0 || dz == 0;
        const stratum::grid_point_t p = point_of(cell);
        const float d = std::hypot(p.x - start.x, p.z - start.z);
        return std::tuple{!on_line, dx + dz, std::isnan(d) ? std::numeric_limits<float>::max() : d};
    };
    horizontal_t best = area.first();
    auto best_key = key(best);
    for (const horizontal_t cell : area) {
        const auto k = key(cell);
        if (k < best_key) {
            best = cell;
            best_key = k;
        }
    }
    return point_of(best);
}

} // namespace pellmar::battle::logic
