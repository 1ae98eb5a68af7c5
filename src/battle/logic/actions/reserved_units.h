#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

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
void present_object_removal(const data::reserve_t& record, order_list_t& orders,
                            system_t& battle, const unit_t* source);

/// Puts the unit of a due comeback back near where it left, within the use of `order`.
void return_reserved_unit(const data::reserve_t& record, act::action_t& order);
/// The same in a turn; `other` is whose area it comes back to, when given.
void return_reserved_units(const data::reserve_t& record, order_list_t& orders, system_t& battle,
                           const stratum::grid_rect_t* other, const unit_t* source);

} // namespace pellmar::battle::logic
