#pragma once

#include "battle/fwd.h"

// A unit whose fleeting condition has ended leaves the battle, outside a skill use.

namespace pellmar::battle::logic {

/// The companion leaves: it falls to 0 HP and is taken off the battle, with its line and its
/// orders. True when it has left.
bool valet_departure(valet_unit_t& companion, order_list_t& orders, const unit_t* partner);
/// The same for an enemy.
bool enemy_departure(enemy_unit_t& enemy, order_list_t& orders, const unit_t* partner);

} // namespace pellmar::battle::logic
