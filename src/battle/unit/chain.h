#pragma once

#include "battle/fwd.h"
#include "battle/unit/follow_key.h"

/// The line that the party walks in: the player, then the companions in their order.
namespace pellmar::battle {

/// The player comes before all companions, and anyone else after them.
follow_key_t follow_order(const unit_t& unit);

/// The companion behind `unit`; the first one, for a unit that is not a companion.
valet_ptr chain_next(const unit_t& unit, bool alive_only = true);

struct chain_prev_options_t {
    bool living_companion = true;
    bool living_player = true;
    bool provoker = false; ///< The last user of a skill, if there is one, stands for the player.
};
/// The companion ahead of `unit`, or else the player; nobody is ahead of the player.
unit_ptr chain_prev(const unit_t& unit, chain_prev_options_t options = {});

/// The living units that stand in an unbroken line with one of them.
struct chain_run_t {
    unit_list_t units;
    std::int32_t index = -1; ///< Of the one that asked; -1, and no units, when it is in no line.
};
chain_run_t chain_run(const unit_t& unit);

/// The first living companion, or else the player if alive.
unit_ptr first_living_companion_or_player(const system_t& system);

} // namespace pellmar::battle
