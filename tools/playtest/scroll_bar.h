#pragma once

#include <optional>

namespace playtest {

/// Where the front menu's vertical scroll bar takes a click, in client pixels: the middle of the
/// bar across, and the middle of the stretch above and below its thumb, where there is any.
struct scroll_bar_t {
    int x = 0;
    std::optional<int> above_thumb;
    std::optional<int> below_thumb;
};

/// The vertical scroll bar of the menu in front, while it shows one; nothing otherwise. Asking
/// changes nothing in the game.
std::optional<scroll_bar_t> front_scroll_bar();

} // namespace playtest
