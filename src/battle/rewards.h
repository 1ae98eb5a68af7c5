#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "data/horizontal.h"

// The reward that a script lays out when a floor's goal is reached.

namespace pellmar::battle {

/// Items for the party round `point` (script coordinates; the middle of the first room for one
/// that is not given), a bonus of special items when `bonus` is set, and with a `drop_code` the
/// drop of that unit: its kotodama's class, minus a youkon count, or 0. The battle's item and
/// acquisition streams are as they were afterwards. With `exclude_dungeon_only`, items that do
/// not leave the dungeon are passed over.
std::int32_t btl_add_reward_item(system_t& system, horizontal_t point, stratum::dir_t dir,
                                 double bonus, std::int32_t drop_code, bool exclude_dungeon_only);

/// The code that a script's kotodama `number` and `level` are shown by: the number to the ten
/// below it in the low 24 bits, the level in bits 20 to 23, and the kotodama bit; 0 for none.
std::int32_t kotodama_popup_code(std::int32_t number, std::int32_t level);

/// The pop-up of a kotodama gained by `unit`, and with `log` its line in the log.
void btl_popup_kotodama(system_t& system, std::int32_t kotodama, bool log, const unit_t& unit);
/// The pop-up of `amount` youkon gained by `unit`, and with `log` its line in the log.
void btl_popup_youkon(system_t& system, std::int32_t amount, bool log, const unit_t& unit);

} // namespace pellmar::battle
