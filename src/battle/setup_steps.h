#pragma once

#include "battle/companion_walks.h"
#include "battle/interface/types.h"
#include "battle/unit_registry.h"
#include "data/horizontal.h"

#include <memory>

namespace pellmar::Interface {
struct unit_actor_init_t;
}

// The steps of setting a battle up that the party's arrival calls on.
namespace pellmar::battle {

/// The size of a unit's figure: a transformed unit's is the configuration's for its side, and a
/// shrunk unit's smaller.
float unit_scale(const unit_t& unit);
/// The look that a unit's figure is drawn with: its row's, or, for a party member who holds no
/// weapon, the empty-handed figure of that look where it has one.
std::int32_t figure_look(const unit_t& unit);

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
/// While the battle runs, the player's view is worked out again once `chain` gets this far, so
/// that a new actor comes into view if the player sees it. Nothing in the set-up.
void refresh_visibility(system_t& system, const Interface::node_ptr& chain, std::int32_t mode);
/// Queues the plate under an enemy: its name and its hit points.
void show_enemy_footer(system_t& system, const enemy_unit_t& enemy,
                       const Interface::node_ptr& chain);

struct spawned_companion_t {
    valet_ptr companion; ///< Null when none was made.
    chain_ptr chain;
};

/// How a companion comes beyond where: what the summons of a skill ask for.
struct companion_request_t {
    /// Looks the way the active player does; else a quarter turn on from it.
    bool facing_exact = false;
    /// Stands exactly here when it is given, free or not.
    horizontal_t cell = horizontal_t::none();
    /// While it lives, the new actor stays hidden.
    Interface::watch_t hide_target;
    /// Gets a step that waits for the actor, and the companion's panel.
    sequence_t* sequence = nullptr;
    /// Keeps the hit points that the party's record has; else it comes whole.
    bool keep_hp = true;
    bool group = false; ///< Came with others: it follows behind all the rest.
};

/// A companion of the party, next to `origin`.
spawned_companion_t spawn_companion(system_t& system, std::int32_t valet_id,
                                    std::int32_t saved_word, horizontal_t origin,
                                    std::int32_t extra, const companion_request_t& request = {});

/// The panels of the player and the party, once for a battle.
void setup_player_hud(system_t& system, player_unit_t& player);

} // namespace pellmar::battle
