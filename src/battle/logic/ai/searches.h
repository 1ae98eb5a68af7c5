#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"
#include "data/horizontal.h"

#include <cstdint>
#include <memory>
#include <span>

// The one-step searches that move a computer-driven unit: toward an area, away from points, to
// a door of its room, off its own trail and along the floor's routes toward a distant target.
// Each ranks the unit's steps, breaks ties with the unit's own stream, and takes the first step
// that the floor allows.

namespace pellmar::battle::logic {

struct hidden_blocker_log_t;

/// A step of `approach_area`, as it is ranked.
struct step_candidate_t {
    float euclid = 0;           ///< Between the centres, after the step.
    std::int32_t manhattan = 0; ///< Between the areas, after the step.
    std::int32_t distance = 0;  ///< In king's moves inside a room, else the Manhattan distance.
    std::int32_t on_marker = 0; ///< The area after the step holds a marker object.
    std::int32_t dir = -1;      ///< -1 stays.
};

/// A step of `move_toward`'s local ranking.
struct route_candidate_t {
    std::int32_t threats = 0; ///< How many units could strike the mover there.
    std::int32_t manhattan = 0;
    std::int32_t distance = 0;
    std::int32_t x = 0; ///< The mover's origin there.
    std::int32_t z = 0;
    std::int32_t dir = -1;
};

/// Manhattan distance from a cell to the nearest corner cell of an area.
std::int32_t point_area_manhattan(horizontal_t point, const stratum::grid_rect_t& area);
/// Whether the cell lies in the area grown by one cell on every side.
bool near_area(const stratum::grid_rect_t& area, horizontal_t cell);
/// A cell is adjacent to itself.
bool cells_adjacent(horizontal_t a, horizontal_t b);

/// One step that brings the unit closest to `target`: true when it stepped or staying ranked
/// best, false when no step could be taken.
bool approach_area(order_list_t& orders, npc_unit_t& unit, std::int32_t mode, bool must_move,
                   std::int32_t avoid_markers, const stratum::grid_rect_t& target);
bool approach_cell(order_list_t& orders, npc_unit_t& unit, std::int32_t mode, bool must_move,
                   std::int32_t avoid_markers, horizontal_t cell);
/// One step that ends as far as it can from the farthest of `points` (cell units).
bool flee_from_points(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                      std::span<const stratum::grid_point_t> points);
/// Away from the quarry and from every companion.
bool flee_from_unit(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                    const unit_t& quarry);
/// Toward the door of `room` that the unit is bound for, or a fresh one.
bool head_for_door(order_list_t& orders, npc_unit_t& unit, std::int32_t mode, std::int32_t room);
/// Toward the nearest door of `room` that is nearer to the unit than to the quarry.
bool retreat_to_door(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                     std::int32_t room, const unit_t& quarry);
/// One step onto the cell walked least recently: 0 with an empty trail, 1 when it stepped, -1
/// when no step could be taken.
std::int32_t retreat_along_trail(order_list_t& orders, npc_unit_t& unit, std::int32_t mode);

/// One step toward a target that may lie in another room or down a corridor: 1 stepped, -1
/// staying ranked best, otherwise what the stage that ended the search gave. `probe` collects
/// the hidden units met in the way, by the direction tested.
std::int32_t move_toward(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                         std::int32_t must_move, std::int32_t spare, std::int32_t skip_approach,
                         bool local_search, std::int32_t room, const stratum::grid_rect_t& target,
                         bool* blocked_out, hidden_blocker_log_t* probe);
std::int32_t move_toward_unit(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                              std::int32_t must_move, std::int32_t spare,
                              std::int32_t skip_approach, bool local_search, std::int32_t room,
                              const unit_t& target, bool* blocked_out,
                              hidden_blocker_log_t* probe);

/// Puts a boss on its reserved position for as long as it is held, and back where it stood when
/// released. Holds nothing for other units.
class reserved_position_guard {
public:
    reserved_position_guard() = default;
    explicit reserved_position_guard(unit_t& unit);
    reserved_position_guard(reserved_position_guard&& other) noexcept;
    reserved_position_guard& operator=(reserved_position_guard&& other) noexcept;
    ~reserved_position_guard() { release(); }

    /// Whether it moved the unit.
    bool holds() const { return !unit_.expired(); }
    void release();

private:
    std::weak_ptr<unit_t> unit_;
    horizontal_t origin_;
};

} // namespace pellmar::battle::logic
