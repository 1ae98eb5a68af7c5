#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace pellmar::driver {
class node_t;
}

namespace pellmar::battle {

/// How a script has asked for the battle.
struct start_options_t {
    bool resume = false;      ///< The party is already in the dungeon.
    bool mp_restored = false; ///< Coming to this floor gave back a point of MP.
};

/// Bits of the battle's configuration word.
namespace battle_config {
enum : std::uint32_t {
    free_mp = 0x02,     ///< Skills cost no MP.
    free_hunger = 0x20, ///< Nor hunger.
};
}

/// Whether the fall of the last enemy ends the battle.
enum class win_check : std::int32_t { off = 0, armed = 1, reserved = 2 };

/// How far the battle has come, and what scripts and the driver have asked of it.
struct progress_state_t {
    start_options_t start;
    std::uint32_t config_word = 0; ///< `battle_config` bits.
    bool player_setup_pending = true;

    // Both keep the screen alive until the driver does.
    token_t setup_token;      ///< Held until the set-up is over.
    token_t start_token;      ///< Held until the driver has been made.
    bool opened = false;      ///< The floor's opening has run.
    bool setup_ended = false; ///< No passive is rolled for before that.
    std::int32_t passive_mode = 0; ///< While not 0, passives with a mode rate are boosted.

    std::weak_ptr<main_t> driver;
    /// While not 0 the driver waits: it captures no input and hands the rules no queued work.
    std::int32_t blocking = 0;
    /// The screen, by its serial, that the driver waits to see back on top of the stack before
    /// it goes on; none while it waits for no screen.
    std::optional<std::uint64_t> awaited_top;
    /// While set, the battle's skip and direction keys are in force whenever its screen is on
    /// top; cleared, the keys of the screens beneath apply.
    bool assigns_keys = true;
    win_check win = win_check::off; ///< Not saved: a script reserves it again after a restore.
    /// Set to have the voices of a new turn heard once the player has control again.
    bool turn_start_cues = false;
    bool finish_at_once = false;
    bool save_disabled = false;
    /// When the party fell, in seconds of the battle; NaN while nobody has.
    double death_time = std::numeric_limits<double>::quiet_NaN();
    std::int32_t return_member = 0;          ///< Whom a skill switches back to; 0 for nobody.
    std::shared_ptr<const void> skip_handle; ///< Dropped when the skip input is held in vain.
    /// Made by the player's step and let go once the player is in control again: while it is
    /// held the party's HP plates stay out of sight, so that a walk is not cluttered by them.
    std::shared_ptr<const void> held_presentation;
    /// The cell where the floor objects were last settled: where the player stopped, or picked
    /// up what lay there. -1 for none.
    std::int32_t last_settled_cell = -1;
    /// 1 once the settling after a move has run in this battle.
    std::uint8_t settle_flag = 0;

    /// Gives back the lens of a look at the bosses, when the camera comes back to the player.
    std::shared_ptr<driver::node_t> pending_camera;
    /// A long look at the bosses keeps how the camera stood round the player, to go back to.
    bool camera_saved = false;
    float saved_yaw = 0;
    float saved_pitch = 0;
    float saved_distance = 0;

    // Kept for the driver, and saved with the battle.
    std::optional<serial_t> focus; ///< The unit that the camera follows.
    std::int32_t driver_counter = 0;
    bool item_event = false;         ///< An item on the floor is to be told of.
    std::uint32_t running_flags = 0; ///< Of the floor in play.

    /// A level word of the console has been used: the short ones work from then on.
    bool level_cheat_latch = false;

    bool in_setup() const { return setup_token != nullptr; }
};

} // namespace pellmar::battle
