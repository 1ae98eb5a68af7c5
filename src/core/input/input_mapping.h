#pragma once

#include "platform/input/virtual_keys.h"

#include <array>
#include <cstdint>
#include <memory>

namespace pellmar::inputter {

/// The virtual keys for left, up, right and down; 0 for none.
using direction_keys_t = std::array<std::uint8_t, 4>;

/// The keys that the frame core itself listens to.
struct key_assignment_t {
    std::uint8_t skip_key =
        VK_LCONTROL;          ///< Either key of a left and right pair counts; 0 for none.
    std::int8_t skip_pad = 2; ///< The pad button plus one; 0 or less for none.
    direction_keys_t directions{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN};
    direction_keys_t second_directions{};
};

/// Puts keys in force while the token lives. The newest assignment wins; without one they are Ctrl,
/// pad button 1 and the arrows.
[[nodiscard]] std::shared_ptr<void> assign_keys(const key_assignment_t& keys);
key_assignment_t assigned_keys();

/// The left-hand code for a right-hand modifier key; any other code as it is.
std::uint8_t fold_modifier_vk(std::uint8_t key);

/// Whether a key, or the other key of its left and right pair, is down.
bool is_either_key_down(std::uint8_t key);

/// On while the mouse drives the player. Using the mouse turns it on; a step by key or pad should
/// turn it off.
inline bool pointer_mode = false;

} // namespace pellmar::inputter

/// The other key of a left and right pair of modifiers; 0 for any other code.
std::uint8_t mirror_modifier_vk(std::uint8_t key);

/// Whether the fast-forward key or button is held.
bool IsSkipInput();
