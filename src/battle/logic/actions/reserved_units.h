#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <optional>
#include <vector>

namespace pellmar::data {
struct reserve_t;
}

// What a reservation does once it comes due: floor objects of one kind go, and a unit that was
// hidden off the floor comes back.

namespace pellmar::battle::logic {

struct removed_objects_t {
    std::vector<serial_t> serials;
    bool found = false;
};

/// Takes every floor object of the unit id `object_id` off the floor.
removed_objects_t remove_floor_objects(system_t& battle, std::int32_t object_id);
/// The same for a due removal, with an order for each object that went.
void present_object_removal(const data::reserve_t& record, order_list_t& orders, system_t& battle,
                            const unit_t* source);

/// Puts the unit of a due comeback back near where it left, within the use of `order`.
void return_reserved_unit(const data::reserve_t& record, act::action_t& order);
/// The same in a turn; `other`, when given, comes back to the reservation beside it.
void return_reserved_units(const data::reserve_t& record, order_list_t& orders, system_t& battle,
                           unit_t* other, const unit_t* source);

/// Ends the unit's part in a hold, inside a use or in orders of its own.
void end_hug_of(act::action_t& order, unit_t& unit);
void end_hug_into(order_list_t& orders, unit_t& unit, const unit_t* source);

/// Takes the user of a use off the floor; it keeps its size.
void hide_unit(act::action_t& order, act::actor_state_t& user);

/// Whether the unit could stand on the cell, which nobody covers.
bool can_stand(const system_t& battle, const unit_t& unit, horizontal_t cell);

struct placed_back_t {
    bool turned = false;
    bool placed = false;
    unit_ptr unit;
};
/// Brings a hidden unit back onto the floor: into `area`'s middle, or where it left; the nearest
/// free cell along its facing when that is taken. With `area`, it faces towards it.
placed_back_t place_back(const data::reserve_t& record, system_t& battle, unit_t& unit,
                         const std::optional<stratum::grid_rect_t>& area);
/// The same for the unit that made the reservation; nothing when it is gone.
placed_back_t find_and_place_back(const data::reserve_t& record, system_t& battle,
                                  const std::optional<stratum::grid_rect_t>& area);

/// The unit's actor stands on its cell at once.
void present_immediate_move(const unit_t* source, order_list_t& orders, const unit_t& unit);

} // namespace pellmar::battle::logic
