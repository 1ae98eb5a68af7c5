#pragma once

#include "data/info/drop_tables.h"

#include <cstdint>

// What the presentation's builders share beyond the orders themselves.

namespace pellmar::battle::act {

/// The units that a summoning skill can bring, by weight, without those of `kind_id` (none left
/// out for 0). The weights of the others stay as they are; their total is theirs alone.
info::weighted_rows_t select_entries_without(std::int32_t skill_id, std::int32_t kind_id);

} // namespace pellmar::battle::act
