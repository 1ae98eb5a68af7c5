#pragma once

#include "battle/stratum/generator/rogue_map.h"

// Which piece of a floor's set goes on which tile.

namespace pellmar::stratum {

/// The numbers of the wall and floor pieces. A wall is named for the sides on which it has ground.
namespace pattern {
enum : int {
    corner_south_east = 1,
    wall_south = 2,
    corner_south_west = 3,
    wall_east = 4,
    ground = 5,
    wall_west = 6,
    corner_north_east = 7,
    wall_north = 8,
    corner_north_west = 9,
    wall_south_east = 10,
    wall_south_west = 11,
    wall_north_east = 12,
    wall_north_west = 13,
    solid = 14,
    count
};
}

/// A set with corridor pieces draws the corridors' walls as part of those.
int choose_pattern(const ROGUE::CRogueMap& map, horizontal_t at, bool has_corridor_pieces);

struct corridor_piece_t {
    int number;
    char letter;

    bool operator==(const corridor_piece_t&) const = default;
};

/// The piece for crossings and dead ends, which also stands in for any that is missing.
inline constexpr corridor_piece_t plain_corridor{5, 'a'};

corridor_piece_t choose_corridor_piece(const ROGUE::CRogueMap& map, horizontal_t at);

/// Draws which of a pattern's lettered variants a tile gets.
class variant_picker_t {
public:
    enum mode_t : std::uint32_t {
        uniform = 0,
        avoid_repeats = 1,
        favour_first = 2, ///< The first variant half of the time. Larger numbers mean the same.
    };

    variant_picker_t(const xorshift128_t& seed, std::uint32_t mode) : engine_(seed), mode_(mode) {}

    /// A letter from 'a' on, for a pattern that has `count` variants.
    char pick(int pattern, int count);

private:
    int pick_index(int pattern, int count);

    xorshift128_t engine_;
    std::uint32_t mode_;
    std::array<int, pattern::count> last_index_{};
};

} // namespace pellmar::stratum
