#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

/// The gauges of the party's active member as the battle's HUD shows them.
struct gauges_t {
    double hp = 0;
    double max_hp = 0;
    int hunger = 0;
    int max_hunger = 0;
    std::vector<std::int32_t> conditions; ///< The ids of the conditions it is under.
    int dp = 0;       ///< The party's DP.
    int shown_dp = 0; ///< The DP that the floor's gauge shows, or shows once it slides in.
    /// The DP that the gauge on the screen draws this frame, rolling included; nothing while no
    /// gauge is on the screen.
    std::optional<int> drawn_dp;
};

/// The gauges while a battle runs with a member on the floor; nothing otherwise. Reading them
/// changes nothing in the game.
std::optional<gauges_t> battle_gauges();

/// The lines of the running battle's log, oldest first, as its history lists them; nothing
/// outside a battle.
std::optional<std::vector<std::string>> battle_log();

} // namespace playtest
