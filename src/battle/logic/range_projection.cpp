#include "battle/logic/range_projection.h"

#include "battle/logic/area_geometry.h"
#include "battle/stratum/floor_model.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"

#include <algorithm>
#include <set>

namespace pellmar::battle::logic {
namespace {

using cell_set_t = std::set<horizontal_t>;

void sort_unique(offset_list_t& cells)
{
    std::ranges::sort(cells);
    cells.erase(std::ranges::unique(cells).begin(), cells.end());
}

/// Nearest to the centre of `area` first; equals keep their order.
void sort_by_distance(offset_list_t& cells, const stratum::grid_rect_t& area)
{
    const stratum::grid_point_t centre = stratum::rect_center(area);
    const auto distance = [centre](horizontal_t cell) {
        const float dx = static_cast<float>(cell.x) - centre.x;
        const float dz = static_cast<float>(cell.z) - centre.z;
        return dx * dx + dz * dz;
    };
    std::ranges::stable_sort(cells, {}, distance);
}

std::int32_t distance_to_area(horizontal_t cell, const stratum::grid_rect_t& area)
{
    return area_point_distance(area, cell);
}

/// Whether a cell, walked outward from the user, has a way back: a walkable neighbour in the
/// user's area, or one from which the line goes on.
bool has_way_back(const system_t& system, horizontal_t cell, const stratum::grid_rect_t& area,
                  const cell_set_t& walked, bool connected)
{
    for (stratum::dir_t d = 0; d < stratum::dir::count; ++d) {
        const horizontal_t step = stratum::dir_offset(d);
        const horizontal_t next{wrapping_add(cell.x, step.x), wrapping_add(cell.z, step.z)};
        if (!is_walkable_cell(system, next))
            continue;
        if (area.contains(next))
            return true;
        const horizontal_t after{wrapping_add(next.x, step.x), wrapping_add(next.z, step.z)};
        if ((!connected || walked.contains(next)) && is_walkable_cell(system, after))
            return true;
    }
    return false;
}

/// Walks outward and cuts the range at the first cell that a wall shuts off.
void stop_at_walls(offset_list_t& cells, const system_t& system, const stratum::grid_rect_t& area,
                   bool connected, bool carrying)
{
    sort_by_distance(cells, area);
    cell_set_t walked;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const horizontal_t cell = cells[i];
        if (has_way_back(system, cell, area, walked, connected)) {
            walked.insert(cell);
            continue;
        }
        // A carrier keeps the cell under it, and no more.
        const bool keep = connected && carrying && i == 0 && area.contains(cell);
        cells.resize(keep ? 1 : i);
        return;
    }
}

/// The cells joined to `area` through other cells of the list, in (z, x) order. `first` is taken
/// before the flood, when given.
offset_list_t flood_from(offset_list_t cells, const stratum::grid_rect_t& area,
                         const horizontal_t* first)
{
    cell_set_t reached;
    for (const horizontal_t cell : area)
        reached.insert(cell);
    offset_list_t result;
    if (first) {
        result.push_back(*first);
        reached.insert(*first);
        cells.erase(cells.begin());
    }
    const auto touches = [&reached](horizontal_t cell) {
        for (stratum::dir_t d = 0; d < stratum::dir::count; ++d) {
            const horizontal_t step = stratum::dir_offset(d);
            if (reached.contains({wrapping_add(cell.x, step.x), wrapping_add(cell.z, step.z)}))
                return true;
        }
        return false;
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (auto cell = cells.begin(); cell != cells.end();) {
            if (!touches(*cell)) {
                ++cell;
                continue;
            }
            result.push_back(*cell);
            reached.insert(*cell);
            cell = cells.erase(cell);
            moved = true;
        }
    }
    sort_unique(result);
    return result;
}

/// The room that a user stands in: its lowest row decides, and a corridor there is no room.
std::int32_t user_room(const system_t& system, const stratum::grid_rect_t& area)
{
    std::int32_t room = stratum::no_room;
    for (std::int32_t z = area.z0; z < area.z1; ++z) {
        room = stratum::no_room;
        for (std::int32_t x = area.x0; x < area.x1 && room == stratum::no_room; ++x)
            room = room_of(system, {x, z});
    }
    return room;
}

} // namespace

void add_carried_cell(offset_list_t& cells, const unit_t& user)
{
    if (!user.hug)
        return;
    const unit_ptr carried = user.hug->held.lock();
    if (!carried || carried->held_by.expired())
        return;
    std::ranges::sort(cells);
    const horizontal_t cell = carried->position();
    const auto at = std::ranges::lower_bound(cells, cell);
    if (at == cells.end() || *at != cell)
        cells.insert(at, cell);
}

offset_list_t project_range(offset_list_t cells, const rangeinf_t* info, const system_t& system,
                            const unit_t* user, const stratum::grid_rect_t& area, bool carrying,
                            bool add_carried)
{
    for (horizontal_t& cell : cells)
        cell = {wrapping_add(cell.x, area.x0), wrapping_add(cell.z, area.z0)};
    if (carrying && user && add_carried)
        add_carried_cell(cells, *user);
    if (!info || !info->has(range_flag::walkable_only | range_flag::stopped_by_walls))
        return cells;

    offset_list_t side_walls;
    if (info->has(range_flag::side_walls)) {
        std::ranges::copy_if(cells, std::back_inserter(side_walls), [&](horizontal_t cell) {
            return distance_to_area(cell, area) <= 1 && is_wall_cell(system, cell);
        });
    }

    const bool connected = info->has(range_flag::nearest_first);
    if (info->has(range_flag::stopped_by_walls)) {
        stop_at_walls(cells, system, area, connected, carrying);
    } else {
        std::erase_if(cells,
                      [&system](horizontal_t cell) { return !is_walkable_cell(system, cell); });
    }

    if (!side_walls.empty()) {
        cells.insert(cells.end(), side_walls.begin(), side_walls.end());
        sort_unique(cells);
        sort_by_distance(cells, area);
    }

    if (info->has(range_flag::same_room)) {
        const std::int32_t room = user_room(system, area);
        if (room != stratum::no_room) {
            std::erase_if(cells, [&](horizontal_t cell) { return room_of(system, cell) != room; });
        } else {
            cells = flood_from(std::move(cells), area, nullptr);
        }
    }

    if (connected) {
        const bool carried_first = carrying && !cells.empty() && area.contains(cells.front());
        const horizontal_t first = carried_first ? cells.front() : horizontal_t{};
        cells = flood_from(std::move(cells), area, carried_first ? &first : nullptr);
    }
    return cells;
}

offset_list_t range_cells_for_unit(const range_key_t& key, const unit_t& unit,
                                   range_variant_t variant, stratum::dir_t facing, bool add_carried)
{
    const rangeinf_t* entry = rangeinf_t::lookup(key, unit.area().width());
    offset_list_t offsets = sorted_offsets(entry, variant, static_cast<std::uint32_t>(facing));
    return project_range(std::move(offsets), entry, unit.system(), &unit, unit.area(),
                         unit.hold() == unit::hold_state::carrying, add_carried);
}

namespace {

struct basic_reach_t {
    range_key_t key;
    range_variant_t variant;
};

basic_reach_t basic_reach_of(const unit_t& unit)
{
    return {unit.basic_attack().key, range_variant(unit, unit.attack_band().row)};
}

} // namespace

offset_list_t basic_reach_for_unit(const unit_t& unit, stratum::dir_t facing)
{
    const basic_reach_t reach = basic_reach_of(unit);
    return range_cells_for_unit(reach.key, unit, reach.variant, facing, true);
}

offset_list_t unit_reach_cells(const unit_t& unit)
{
    const basic_reach_t reach = basic_reach_of(unit);
    const rangeinf_t* entry = rangeinf_t::lookup(reach.key, unit.area().width());
    return project_range(all_directions(entry, reach.variant), entry, unit.system(), &unit,
                         unit.area(), unit.hold() == unit::hold_state::carrying, true);
}

} // namespace pellmar::battle::logic

namespace pellmar::battle::unit {

hold_state unit_t::hold() const
{
    if (!held_by.expired())
        return hold_state::carried;
    return hug ? hold_state::carrying : hold_state::free;
}

} // namespace pellmar::battle::unit
