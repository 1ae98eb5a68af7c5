#pragma once

#include "battle/fwd.h"

#include <vector>

// Clearing up the floor when a battle's side is gone: the floor objects of kind 4 go at once.

namespace pellmar::battle::logic {

/// Takes every floor object of unit kind 4 off the floor, and answers their serials in order.
std::vector<serial_t> take_kind4_floor_objects(system_t& battle);
/// The same, with an order that takes each one's actor away.
void remove_kind4_floor_objects(system_t& battle, order_list_t& orders);

} // namespace pellmar::battle::logic
