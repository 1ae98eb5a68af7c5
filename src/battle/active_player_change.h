#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <functional>
#include <memory>

// Changing which member of the party is on the floor.
namespace pellmar::battle {

struct player_change_t {
    player_ptr player; ///< The new player; null without a battle.
    bool changed = false;
};

/// While set, the leader may be changed whether or not the driver waits for the player.
inline bool active_player_change_override = false;

/// Puts the member `id` in the place of the active player. Unless `force` is set this waits for
/// the player's turn: while the driver is busy, or not there yet, nothing changes.
player_change_t change_active_player(std::int32_t id, std::int32_t mode, bool force);

/// Told the id of the new active player whenever a battle's leader changes.
using player_listener_t = std::function<void(std::int32_t)>;
/// `listener` hears of the changes of `battle`'s leader while the returned token lives; the
/// battle's frame core keeps it.
[[nodiscard]] std::shared_ptr<const void> add_player_listener(system_t& battle,
                                                              player_listener_t listener);

/// Shows the party's MP, as it is now, on the HUD.
void btl_on_change_mp(system_t& system);

/// Shows the party's shared level, as it is now, on the player's panel of the HUD (when there is
/// one).
void btl_on_change_level(system_t& system);

} // namespace pellmar::battle
