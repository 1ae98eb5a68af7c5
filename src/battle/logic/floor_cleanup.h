#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <functional>
#include <vector>

// Clearing the floor at once: its exits and warps, or all of its enemies; and the appraisal of an
// item kind.

namespace pellmar::battle::logic {

/// Takes every stair, exit and warp off the floor; their serials, in the order of the index.
std::vector<serial_t> take_kind4_floor_objects(system_t& battle);
/// The same, with an order that takes each figure away.
void remove_kind4_floor_objects(system_t& battle, order_list_t& orders);

/// Every enemy leaves the battle with its death: first the ordinary side, then the third.
order_list_t wipe_out_enemies(order_list_t&& orders, system_t& battle);

/// Marks the item kind as appraised in the party's bag; 0 is no kind.
void set_item_appraised(std::int32_t id);
/// And in the expedition's record: true when it was not marked there before.
bool appraise_item_kind(std::int32_t id);
/// Makes known the items of the field that `accept` names, and shows it in `order`.
void present_item_footer(system_t& battle, act::action_t& order,
                         const std::function<bool(std::int32_t item_id)>& accept);

} // namespace pellmar::battle::logic
