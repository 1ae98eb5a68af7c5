#pragma once

#include "battle/companion_walks.h"
#include "battle/interface/types.h"
#include "battle/stratum/direction.h"
#include "battle/unit/voice.h"
#include "data/horizontal.h"

namespace pellmar::battle {

/// How a unit's arrival is shown: 0 and 2 while setting up or during play with a sequence of
/// its own, 5 as a part of a set-up that shows it later. Only 0 and 2 let the unit speak.
namespace spawn_mode {
enum : std::int32_t { setup = 0, sequenced = 1, play = 2, silent = 5 };
}

/// A presentation sequence: its steps run one after another. Empty for a mode that has none.
struct sequence_t {
    Interface::node_ptr last; ///< What the next step waits behind.
    token_t counter;

    explicit operator bool() const { return last != nullptr; }
    /// Queues a step behind the others.
    void push(Interface::node_ptr step);
};

sequence_t open_sequence(system_t& system, std::int32_t mode);

/// The main chain of the presentation, on which steps of the rules are queued.
chain_ptr current_chain(const system_t& system);

// Making a unit's or a floor object's actor. The `make_` forms only build the step; the `add_`
// forms queue it where the battle stands: while it is set up, ahead of everything on the first
// driver; afterwards on the second when asked for, else on the current chain.

Interface::node_ptr make_unit_actor(system_t& system, unit_t& unit, std::int32_t mode);
Interface::node_ptr make_object_actor(system_t& system, lower_t& object, std::int32_t mode);
Interface::node_ptr add_unit_actor(system_t& system, unit_t& unit);
Interface::node_ptr add_enemy_actor(system_t& system, enemy_unit_t& enemy, bool second_driver);
Interface::node_ptr add_lower_actor(system_t& system, lower_t& object, bool second_driver);
Interface::node_ptr add_item_actor(system_t& system, litem_t& item);

/// The new actor on `chain` stays out of sight for as long as `target` lives, and comes into
/// view once it is let go; the chain waits for it. Nothing when the target is gone already.
void hold_back_actor(const system_t& system, const Interface::node_ptr& chain, serial_t serial,
                     const Interface::watch_t& target);

/// The unit's actor goes once `token` is let go, in step with the actors that the token holds
/// back. Nothing when the token is gone already.
void remove_actor_with(const system_t& system, serial_t serial, const Interface::watch_t& token);

struct spawned_player_t {
    player_ptr player; ///< Null when none could be made.
    sequence_t sequence;
};

/// Makes a player unit the active player, carrying over the hit points of the one before, and
/// shows its arrival.
spawned_player_t spawn_player(system_t& system, std::int32_t unit_id, horizontal_t position,
                              stratum::dir_t dir, std::int32_t mode);

struct player_setup_t {
    bool made = false;
    player_ptr player;
    companion_chains_t companion_chains;
    sequence_t sequence;
};

/// Where the player arrives: the position given, or for a coordinate that is not given that of
/// the centre of a room that the placement stream would pick next, which it leaves as it is.
/// None when that is needed and the floor has no room.
std::optional<horizontal_t> start_position(const system_t& system, horizontal_t given);

/// The companions that arrive with the player, in order: those of the party's record that follow
/// it, then any others that follow it, each once and by ascending id.
std::vector<std::int32_t> arriving_companions();

/// The party's arrival on the floor: the player, at the centre of a room that the placement
/// stream picks unless a position is given, and the companions that follow it. Without a room to
/// stand in, nobody is made.
player_setup_t set_player(system_t& system, std::int32_t unit_id, horizontal_t position,
                          stratum::dir_t dir, std::int32_t extra);

/// What the active player says on an occasion of `voice_kind`; nothing without one, or when it
/// cannot speak then.
voice_list_t active_player_voice_list(const system_t& system, std::int32_t kind);

/// Whether the active player supports its partner when it approaches, and on contact.
struct player_support_flags_t {
    bool on_approach = false;
    bool on_contact = false;
};
player_support_flags_t active_player_passive_flags(const system_t& system);

} // namespace pellmar::battle
