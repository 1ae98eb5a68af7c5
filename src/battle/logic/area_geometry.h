#pragma once

#include "battle/fwd.h"
#include "battle/stratum/floor_cell.h"
#include "battle/stratum/grid.h"

#include <vector>

namespace pellmar::battle::unit {
struct sight_t;
}

/// Distances between areas, in king's moves. A large area is measured at its four corners.
namespace pellmar::battle::logic {

std::int32_t point_area_distance(horizontal_t point, const stratum::grid_rect_t& area);
/// Of a single cell exactly; of a larger area, at its corners.
std::int32_t area_point_distance(const stratum::grid_rect_t& area, horizontal_t point);
std::int32_t area_distance(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b);
/// Whether they touch, at a corner at least, or overlap.
bool areas_adjacent(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b);

bool rect_overlap(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b);
/// Row by row, each row from the west: in (z, x) order.
std::vector<horizontal_t> rect_cells(const stratum::grid_rect_t& area);

// What the floor in play is at a cell. Without a floor, and off it, every cell is rock.

const stratum::floor_cell_t& floor_cell_at(const system_t& system, horizontal_t cell);
bool is_wall_cell(const system_t& system, horizontal_t cell);
bool is_walkable_cell(const system_t& system, horizontal_t cell);
/// Neither rock nor in a room.
bool is_corridor_cell(const system_t& system, horizontal_t cell);
/// `stratum::no_room` outside the rooms.
std::int32_t room_of(const system_t& system, horizontal_t cell);

/// A margin that a search may ask its finds to keep within.
struct margin_t {
    std::int32_t margin = 0; ///< Below 0 counts as 0.
    bool present = false;
};

/// Whether `object` lies within `margin` cells of the unit: a unit by any of its cells, a floor
/// object by its own.
bool area_within(const unit_t& unit, const object_t& object, std::int32_t margin);
/// Whether `target` overlaps the actor's area grown by `margin`. With `use_partner`, a carried
/// target is measured where its carrier is.
bool partner_area_within(const unit_t& actor, const unit_t& target, std::int32_t margin,
                         bool use_partner);

/// Whether `target` stands in `room`, when the observer can see and a room is given; otherwise
/// whether it is within the sight's range of the observer.
bool in_room_or_range(const unit_t& observer, const unit_t& target, std::int32_t room,
                      const unit::sight_t& sight);

} // namespace pellmar::battle::logic
