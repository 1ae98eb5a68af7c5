#include "battle/logic/meddling.h"

#include "battle/system.h"
#include "battle/unit/unit.h"

#include <algorithm>
#include <vector>

namespace pellmar::battle::logic::IS_MEDDLING_UNIT {
namespace {

/// The contexts in the order they were made; the newest is at the back. It keeps none alive.
std::vector<std::weak_ptr<const context_t>>& registry()
{
    static std::vector<std::weak_ptr<const context_t>> contexts;
    return contexts;
}

void drop_expired_newest()
{
    auto& contexts = registry();
    while (!contexts.empty() && contexts.back().expired())
        contexts.pop_back();
}

context_ptr enter(context_t context)
{
    auto made = std::make_shared<const context_t>(std::move(context));
    registry().push_back(made);
    return made;
}

} // namespace

bool context_t::admits(const stratum::grid_rect_t& area) const
{
    switch (treatment) {
    case TREATMENT::all:
        return true;
    case TREATMENT::on_path:
        return std::ranges::any_of(path, [&](stratum::grid_no cell) {
            return cell != stratum::no_grid && area.contains(stratum::index_to_grid(cell));
        });
    case TREATMENT::never:
        break;
    }
    return false;
}

const context_t& current()
{
    static const context_t none;
    drop_expired_newest();
    const auto& contexts = registry();
    if (contexts.empty())
        return none;
    // Its other owners keep it alive for as long as the caller may use the reference.
    return *contexts.back().lock();
}

context_ptr meddle_all()
{
    drop_expired_newest();
    if (!registry().empty()) {
        context_ptr newest = registry().back().lock();
        if (newest->treatment == TREATMENT::all)
            return newest;
    }
    return enter({.treatment = TREATMENT::all});
}

context_ptr meddle_on_path(std::deque<stratum::grid_no> path)
{
    drop_expired_newest();
    return enter({.treatment = TREATMENT::on_path, .path = std::move(path)});
}

} // namespace pellmar::battle::logic::IS_MEDDLING_UNIT

namespace pellmar::battle::logic {

std::deque<stratum::grid_no> concealed_unit_cells(const system_t& system, bool include_all)
{
    std::deque<stratum::grid_no> cells;
    for (const unit_ptr& unit : system.units) {
        if (!include_all && !unit->is_concealed())
            continue;
        const stratum::grid_rect_t& area = unit->area();
        for (std::int32_t z = area.z0; z < area.z1; ++z)
            for (std::int32_t x = area.x0; x < area.x1; ++x)
                cells.push_back(stratum::grid_index(x, z));
    }
    return cells;
}

} // namespace pellmar::battle::logic
