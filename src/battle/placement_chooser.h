#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "battle/stratum/grid.h"

#include <optional>
#include <vector>

// Where a new thing goes on the floor and which way it faces. All draws come from the battle's
// placement and relocation streams, so a floor fills the same way from the same seeds.

namespace pellmar::battle {

/// A thing that is about to be put on the floor.
struct placed_object_t {
    const info::unitinf_t* row = nullptr;
    bool relaxed = false;     ///< May also stand beside the way into a room.
    bool two_facings = false; ///< Faces 3 or 5 when no direction is given.

    static placed_object_t of(const info::unitinf_t& row);
    bool is_unit() const;
};

/// Cell indices, ascending until they are shuffled.
using cell_list_t = std::vector<stratum::grid_no>;

/// The fewest candidates that are worth choosing among.
inline constexpr std::size_t fewest_candidates = 10;

struct candidate_options_t {
    std::int32_t radius = 0; ///< Kept this far from the active player, or as near as will do.
    bool avoid_player_room = false; ///< Not in the active player's room, with two rooms or more.
    bool corridors_only = false;
    bool rooms_only = false;
    std::optional<stratum::grid_rect_t> excluded;
};

/// The cells that a new thing may be offered: those occupied by a unit first and the free ones
/// after them, each part shuffled. Empty when fewer than `fewest_candidates` are left.
cell_list_t candidate_cells(system_t& system, const candidate_options_t& options);

/// Settles the direction, then keeps a given position or takes the last candidate where the
/// object may stand; with the chance `spread`, the last one in a least crowded room. False when
/// none will do, and the position stays without a value.
bool choose_cell(system_t& system, const placed_object_t& object, horizontal_t& position,
                 stratum::dir_t& dir, const cell_list_t& candidates, double spread);

/// The same with candidates in rooms, kept `radius` from the player.
bool place_object(system_t& system, const placed_object_t& object, horizontal_t& position,
                  stratum::dir_t& dir, std::int32_t radius, bool avoid_player_room, double spread);

/// Takes the last entry equal to `cell` out of the list, keeping the order of the others.
void remove_candidate(cell_list_t& candidates, stratum::grid_no cell);

} // namespace pellmar::battle
