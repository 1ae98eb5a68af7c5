#include "battle/occupancy.h"

#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

// What an exit's search reports once it has found one.
constexpr std::int32_t exit_found = 4;

bool is_zone(const object_t& object)
{
    return object.info_id() == zone_id::first || object.info_id() == zone_id::second;
}

} // namespace

const std::vector<stratum::grid_no>& blocking_unit_cells(const system_t& system)
{
    std::optional<std::vector<stratum::grid_no>>& cells = system.floor_info.blocking_unit_cells;
    if (!cells) {
        cells.emplace();
        for (const unit_ptr& unit : system.units.all()) {
            if (unit && unit->row().scenery)
                cells->push_back(stratum::grid_index(unit->position()));
        }
        std::ranges::sort(*cells);
    }
    return *cells;
}

const std::vector<stratum::grid_no>& marker_object_cells(const system_t& system)
{
    std::optional<std::vector<stratum::grid_no>>& cells = system.floor_info.marker_object_cells;
    if (!cells) {
        cells.emplace();
        for (const lower_ptr& object : system.lowers.objects()) {
            // Mend: one that lies off the floor is left out; its cell, -1, would otherwise make
            // every question about a cell off the floor answer that a zone is there.
            const stratum::grid_no cell = stratum::grid_index(object->position());
            if (is_zone(*object) && cell != stratum::no_grid)
                cells->push_back(cell);
        }
        std::ranges::sort(*cells);
    }
    return *cells;
}

bool rect_has_marker_object(const system_t& system, const stratum::grid_rect_t& area)
{
    const std::vector<stratum::grid_no>& cells = marker_object_cells(system);
    for (const horizontal_t cell : area) {
        if (std::ranges::binary_search(cells, stratum::grid_index(cell)))
            return true;
    }
    return false;
}

exit_search_t find_exit_trap(const system_t& system, const exit_search_t& fallback)
{
    exit_search_t result = fallback;
    result.trap = nullptr;
    for (const lower_ptr& object : system.lowers.objects()) {
        auto trap = std::dynamic_pointer_cast<ltrap_t>(object);
        if (!trap || trap->row().trap != info::trap_kind::exit)
            continue;
        const std::int32_t target = trap->target;
        switch (target) {
        case exit_target::exit:
        case exit_target::second_exit:
        case exit_target::retreat:
            return {std::move(trap), exit_found, target, fallback.word, fallback.flag};
        case exit_target::skip:
            result = {std::move(trap), exit_found, exit_target::skip, fallback.word, fallback.flag};
            break;
        case exit_target::next:
            if (result.target != exit_target::skip)
                result = {std::move(trap), exit_found, exit_target::next, fallback.word,
                          fallback.flag};
            break;
        default: break;
        }
    }
    return result;
}

} // namespace pellmar::battle
