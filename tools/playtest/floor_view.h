#pragma once

#include <optional>
#include <string>
#include <vector>

namespace playtest {

/// Where something stands or lies, in the cells as the game's scripts number them.
struct floor_spot_t {
    int x = 0;
    int z = 0;
};

/// Someone on the floor: "enemy", "boss", "friend" or "scenery", and the id of its kind.
struct floor_unit_t {
    floor_spot_t at;
    std::string side;
    int id = 0;
};

/// What the radar of a fully mapped floor would show: the cells with ground to stand on, the
/// stairs, and who is alive on it. The player is left out.
struct floor_view_t {
    std::vector<floor_spot_t> open;
    std::vector<floor_spot_t> stairs;
    std::vector<floor_unit_t> units;
};

/// The floor of the running battle; nothing outside a battle. `with_cells` leaves the open cells
/// empty when false, as they stay the same for the whole floor. Reading it changes nothing.
std::optional<floor_view_t> battle_floor(bool with_cells);

} // namespace playtest
