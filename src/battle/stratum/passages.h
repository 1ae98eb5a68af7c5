#pragma once

#include "battle/stratum/generator/rogue_map.h"

#include <vector>

namespace pellmar::stratum {

using grid_list_t = std::vector<grid_no>;

/// Rooms count from 0.
inline constexpr std::int32_t no_room = -1;

/// One way through corridors from a door to another door, or to a dead end.
struct passage_t {
    std::int32_t room_a = no_room;
    std::int32_t room_b = no_room; ///< Never below `room_a`, but `no_room` for a dead end.
    grid_no cell_a = no_grid;
    grid_no cell_b = no_grid;
    grid_list_t cells; ///< Ascending.
    grid_list_t path;  ///< The same cells from `cell_a` to `cell_b`.

    bool has(grid_no cell) const;
};

/// The corridor cells just outside a room's open sides, ascending.
grid_list_t find_doors(const ROGUE::CRogueMap& map, std::int32_t room);

/// Every passage that starts at one of the rooms' doors, once, ordered by `room_b` (dead ends
/// last) and then by `room_a`.
std::vector<passage_t> find_passages(const ROGUE::CRogueMap& map,
                                     const std::vector<grid_list_t>& doors_by_room);

} // namespace pellmar::stratum
