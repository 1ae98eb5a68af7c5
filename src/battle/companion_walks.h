#pragma once

#include "battle/fwd.h"
#include "battle/unit/object.h"

#include <map>

namespace pellmar::driver {
class container_t;
}

namespace pellmar::battle {

/// Where the presentation of something that befalls a unit is queued.
using chain_ptr = std::shared_ptr<driver::container_t>;
/// The chains on which the companions that a set-up made are presented, by companion.
using companion_chains_t = std::map<valet_ptr, chain_ptr, unit::by_serial_t>;

/// Those that darken the floor have not come to stay: they leave the party as the battle ends.
void prune_active_valet_set(const system_t& system);

/// Brings the conditions of the player and the companions up to date after they have been
/// placed, and takes from the companions that stayed behind what they carried. A chain that is
/// not given is the current one.
void refresh_party_conditions(system_t& system, const chain_ptr& player_chain,
                              const companion_chains_t& companion_chains);

/// The conditions of one unit. With `apply_pending`, a pending special floor applies its effects
/// to the conditions that the unit has. True when the unit's conditions are shown anew.
bool refresh_unit_conditions(system_t& system, unit_t& unit, const chain_ptr& chain,
                             bool apply_pending);

} // namespace pellmar::battle
