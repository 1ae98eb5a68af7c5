#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

/// Where something stands or lies, in the cells as the game's scripts number them.
struct floor_spot_t {
    int x = 0;
    int z = 0;
};

/// Someone on the floor: "enemy", "boss", "friend" or "scenery", standing on the square of
/// `size` cells a side whose north-western cell is `at`: the id of the unit row in force, its
/// level, the hit points it has left and the ids of the conditions it is under.
struct floor_unit_t {
    floor_spot_t at;
    std::string side;
    int size = 1;
    int id = 0;
    int level = 0;
    double hp = 0.0;
    std::vector<std::int32_t> conditions;
};

/// The member who walks at the leader's side: the id of its unit row, whether its figure stands in
/// the picture and the look it is drawn with, and how far from the leader's figure it is drawn, in
/// cells along the ground.
struct floor_partner_t {
    int id = 0;
    bool figure = false;
    int look = 0; ///< 0 while the figure is missing.
    std::optional<double> apart; ///< Nothing while either figure is missing.
};

/// A trap on the floor, whether it still lies hidden, and whether its figure shows at all.
struct floor_trap_t {
    floor_spot_t at;
    bool hidden = false;
    std::int32_t id = 0;
    bool shows = false;
};

/// What the radar of a fully mapped floor would show: the cells with ground to stand on, the
/// stairs, the things that lie on it, the traps, and who is alive on it. The player is left out.
/// Besides, the turns left of the floor's alarm and of the party's clouded gauges, 0 while they
/// are off, and the conditions that the player is under.
struct floor_view_t {
    std::vector<floor_spot_t> open;
    std::vector<floor_spot_t> stairs;
    std::vector<floor_spot_t> items;
    std::vector<floor_trap_t> traps;
    std::vector<floor_spot_t> zones;
    std::vector<floor_unit_t> units;
    int alarm_turns = 0;
    int clouded_turns = 0;
    std::uint32_t markers = 0; ///< What the map shows of the floor, by the bits of a detector.
    std::vector<std::int32_t> conditions; ///< The player's, by id.
    std::optional<floor_partner_t> partner; ///< Nothing while nobody walks at the leader's side.
};

/// The floor of the running battle; nothing outside a battle. `with_cells` leaves the open cells
/// empty when false, as they stay the same for the whole floor. Reading it changes nothing.
std::optional<floor_view_t> battle_floor(bool with_cells);

} // namespace playtest
