#pragma once

#include "battle/fwd.h"

// The units that an order of a use shows beside its user and its subjects.

namespace pellmar::battle::act {

/// Adds `unit`, and the other unit of its hold, to the units that the order shows: once each,
/// and none that is already its user or one of its subjects.
void collect_unit_with_partner(action_t& order, const unit::unit_t& unit);

} // namespace pellmar::battle::act
