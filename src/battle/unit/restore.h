#pragma once

#include "battle/fwd.h"
#include "data/horizontal.h"

/// Making objects from what their `store` wrote. Each gets a new serial and is not yet entered
/// anywhere; when all are, `relink` ties up their holds. A key that is missing has its default,
/// but a value that is no object, names no known row or lies absurdly far away is logged and
/// refused with null.
namespace pellmar::battle::unit {

/// A watchful unit is among the battle's watchers already.
unit_ptr restore_unit(const tagged_value_t& saved, system_t& system);
lower_ptr restore_lower(const tagged_value_t& saved, system_t& system);

std::int32_t saved_race(const tagged_value_t& saved, std::int32_t fallback = 0);
serial_t saved_serial(const tagged_value_t& saved, serial_t fallback = 0);
horizontal_t read_position(const tagged_value_t& saved);

} // namespace pellmar::battle::unit
