#include "battle/logic/area_geometry.h"

#include "battle/stratum/floor_queries.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"

#include <algorithm>
#include <array>

namespace pellmar::battle::logic {
namespace {

std::int64_t distance_1d(std::int32_t a, std::int32_t b)
{
    const std::int64_t d = std::int64_t{a} - b;
    return d < 0 ? -d : d;
}

std::int32_t chebyshev(horizontal_t a, horizontal_t b)
{
    const std::int64_t d = std::max(distance_1d(a.x, b.x), distance_1d(a.z, b.z));
    return static_cast<std::int32_t>(std::min<std::int64_t>(d, INT32_MAX));
}

bool is_single_cell(const stratum::grid_rect_t& area)
{
    return area.width() == 1 && area.height() == 1;
}

std::array<horizontal_t, 4> corner_cells(const stratum::grid_rect_t& area)
{
    const horizontal_t last = area.last();
    return {{{area.x0, area.z0}, {last.x, area.z0}, {area.x0, last.z}, {last.x, last.z}}};
}

} // namespace

std::int32_t point_area_distance(horizontal_t point, const stratum::grid_rect_t& area)
{
    std::int32_t best = INT32_MAX;
    for (const horizontal_t corner : corner_cells(area))
        best = std::min(best, chebyshev(point, corner));
    return best;
}

std::int32_t area_point_distance(const stratum::grid_rect_t& area, horizontal_t point)
{
    return is_single_cell(area) ? chebyshev(area.first(), point) : point_area_distance(point, area);
}

std::int32_t area_distance(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    if (is_single_cell(a))
        return is_single_cell(b) ? chebyshev(a.first(), b.first())
                                 : point_area_distance(a.first(), b);
    if (is_single_cell(b))
        return point_area_distance(b.first(), a);
    std::int32_t best = INT32_MAX;
    for (const horizontal_t corner : corner_cells(a))
        best = std::min(best, point_area_distance(corner, b));
    return best;
}

bool areas_adjacent(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    if (is_single_cell(a) && is_single_cell(b))
        return chebyshev(a.first(), b.first()) <= 1;
    return rect_overlap(a.grown(1), b);
}

bool rect_overlap(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    return a.overlaps(b);
}

std::vector<horizontal_t> rect_cells(const stratum::grid_rect_t& area)
{
    std::vector<horizontal_t> cells;
    if (area.empty())
        return cells;
    cells.reserve(static_cast<std::size_t>(area.width()) * area.height());
    for (const horizontal_t cell : area)
        cells.push_back(cell);
    return cells;
}

const stratum::floor_cell_t& floor_cell_at(const system_t& system, horizontal_t cell)
{
    const stratum::implement_t* floor = system.floor.get();
    return floor ? floor->cell(cell) : stratum::outside_tile;
}

bool is_wall_cell(const system_t& system, horizontal_t cell)
{
    return floor_cell_at(system, cell).is_rock();
}

bool is_walkable_cell(const system_t& system, horizontal_t cell)
{
    return floor_cell_at(system, cell).paved;
}

bool is_corridor_cell(const system_t& system, horizontal_t cell)
{
    return floor_cell_at(system, cell).is_corridor();
}

std::int32_t room_of(const system_t& system, horizontal_t cell)
{
    const stratum::implement_t* floor = system.floor.get();
    return floor ? stratum::room_at(*floor, cell) : stratum::no_room;
}

bool area_within(const unit_t& unit, const object_t& object, std::int32_t margin)
{
    const stratum::grid_rect_t reach = unit.area().grown(std::max(margin, 0));
    if (object.as<unit_t>())
        return reach.overlaps(object.area());
    return reach.contains(object.position());
}

bool partner_area_within(const unit_t& actor, const unit_t& target, std::int32_t margin,
                         bool use_partner)
{
    const unit_t* measured = &target;
    unit_ptr carrier;
    if (use_partner && !target.held_by.expired()) {
        carrier = unit::carrier_of(target);
        if (carrier)
            measured = carrier.get();
    }
    return actor.area().grown(std::max(margin, 0)).overlaps(measured->area());
}

bool in_room_or_range(const unit_t& observer, const unit_t& target, std::int32_t room,
                      const unit::sight_t& sight)
{
    if (!sight.blind && room != -1)
        return room_of(observer.system(), target.position()) == room;
    return observer.area().grown(std::max(sight.range, 0)).overlaps(target.area());
}

} // namespace pellmar::battle::logic
