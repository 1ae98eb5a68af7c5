#pragma once

#include "battle/act/order.h"
#include "battle/stratum/grid.h"

#include <cstdint>
#include <memory>

// The death presentation that the defeat orders and the act builder share.

namespace pellmar::battle::act {

/// Queues what a unit's defeat, or its leaving the floor, shows after `after`, and returns its
/// last node. The unit's actor is handed `token`, and the caller's copy is let go at the end.
anchor_t present_change(Interface::interface_t& face, const anchor_t& after, serial_t unit,
                        std::int32_t data_id, const stratum::grid_rect_t& area, bool party,
                        bool result_flag, bool no_change, std::shared_ptr<int> token,
                        std::int32_t reason, bool waits_dead, bool quick_dead);

} // namespace pellmar::battle::act
