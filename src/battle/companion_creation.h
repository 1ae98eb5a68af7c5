#pragma once

#include "battle/fwd.h"
#include "battle/interface/types.h"

// The player's partner, who waits at its side until a player set-up or change takes it in.

namespace pellmar::battle {

struct pending_companion_t {
    bogey_ptr companion; ///< Null when none was made.
    Interface::node_ptr arrival;

    explicit operator bool() const { return companion != nullptr; }
};

/// Makes the counterpart `unit_id` beside the active player, links their actors, and with any
/// `mode` but 1 shows it when `shown`. Nothing while a counterpart waits already, while `unit_id`
/// is on the floor already, without an active player, or without a row.
pending_companion_t make_pending_companion(system_t& system, std::int32_t unit_id, bool shown,
                                           const Interface::node_ptr& extra, std::int32_t mode);

/// As `make_pending_companion`, for the partner who walks beside the leader: nothing while a
/// partner walks there already.
pending_companion_t make_walking_partner(system_t& system, std::int32_t unit_id, bool shown,
                                         const Interface::node_ptr& extra, std::int32_t mode);

/// Of the two who take turns as the player, the one who waits beside `unit_id`; 0 for any unit
/// that is not one of them.
std::int32_t partner_form(std::int32_t unit_id);

/// Whether `unit_id` is on the floor already as the player or as the partner who waits beside it.
bool walks_as_member(const system_t& system, std::int32_t unit_id);

/// Whether a companion of `unit_id` could come: there is an active player, the id has a row, it
/// is neither the player nor the waiting partner, and no living companion of that id is on the
/// floor.
bool can_spawn_companion(const system_t& system, std::int32_t unit_id);

} // namespace pellmar::battle
