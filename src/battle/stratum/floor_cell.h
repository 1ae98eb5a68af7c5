#pragma once

#include <cstdint>

namespace pellmar::stratum {

enum class tile_kind : std::int32_t { rock = 1, corridor = 2, room = 3 };

/// What the party knows of a tile.
namespace sight {
enum : std::int32_t {
    lit = 1,      ///< Stood on or seen: the radar shows it in colour.
    mapped = 2,   ///< In an explored rectangle: the radar shows it dark.
    revealed = 4, ///< By a reveal of the whole floor; shown like mapped.
    known = lit | mapped | revealed,
};
}

/// One tile. Only `sight` changes during a battle. The default is rock.
struct floor_cell_t {
    std::int32_t layout_cell = -1; ///< The generator's cell that painted it.
    tile_kind kind = tile_kind::rock;
    std::int32_t room = 0; ///< Counted from 1; 0 for rock and -1 for corridors.
    bool paved = false;    ///< There is ground to stand on.
    std::int32_t sight = 0;

    constexpr bool is_rock() const { return kind == tile_kind::rock; }
    constexpr bool is_room() const { return room > 0; }
    constexpr bool is_corridor() const { return !is_rock() && !is_room(); }

    bool operator==(const floor_cell_t&) const = default;
};

/// What lies all around the floor.
inline constexpr floor_cell_t outside_tile{.room = -1};

} // namespace pellmar::stratum
