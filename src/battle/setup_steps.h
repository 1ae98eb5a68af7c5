#pragma once

#include "battle/companion_walks.h"
#include "battle/interface/types.h"
#include "data/horizontal.h"

#include <memory>

namespace pellmar::Interface {
struct unit_actor_init_t;
}

// The steps of setting a battle up that the party's arrival calls on.
namespace pellmar::battle {

/// What the presentation makes a unit's or a floor object's actor from.
std::shared_ptr<Interface::unit_actor_init_t> make_unit_actor_record(system_t& system,
                                                                     unit_t& unit);
std::shared_ptr<Interface::unit_actor_init_t> make_object_actor_record(system_t& system,
                                                                       lower_t& object);
/// Queues what goes with a new actor on its chain.
void decorate_unit_actor(system_t& system, unit_t& unit, const Interface::node_ptr& chain,
                         std::int32_t mode);
void decorate_object_actor(system_t& system, lower_t& object, const Interface::node_ptr& chain,
                           std::int32_t mode);
/// Queues the plate under an enemy: its name and its hit points.
void show_enemy_footer(system_t& system, const enemy_unit_t& enemy,
                       const Interface::node_ptr& chain);

struct spawned_companion_t {
    valet_ptr companion; ///< Null when none was made.
    chain_ptr chain;
};

/// A companion of the party, next to `origin`.
spawned_companion_t spawn_companion(system_t& system, std::int32_t valet_id,
                                    std::int32_t saved_word, horizontal_t origin,
                                    std::int32_t extra);

/// The panels of the player and the party, once for a battle.
void setup_player_hud(system_t& system, player_unit_t& player);

} // namespace pellmar::battle
