#pragma once

#include "battle/fwd.h"
#include "data/horizontal.h"

namespace pellmar::data {
struct pending_guest_t;
}

// Companions that join or leave when no skill is being used: the orders that show it go to an
// order list of their own instead of a skill's presentation.

namespace pellmar::battle::logic {

/// Companion `id` joins on `cell`, or near the unit that leads the party. `reference` is the
/// unit whose step brought it, or null. Null when it could not come; then nothing is shown.
valet_ptr add_valet_to_battle(system_t& system, order_list_t& orders, std::int32_t id,
                              std::int32_t skill, horizontal_t cell, std::int32_t other,
                              const unit_t* reference);

/// The guest that the dungeon has set aside joins, its kind drawn from the guest's list without
/// the one it replaces, at the level kept for it.
valet_ptr add_guest_valet(system_t& system, order_list_t& orders,
                          const data::pending_guest_t& pending, const unit_t* reference);

/// Sends companions away, ending their holds first.
void release_and_remove_valets(order_list_t& orders, const std::vector<unit_ptr>& units,
                               const unit_t* reference);

} // namespace pellmar::battle::logic
