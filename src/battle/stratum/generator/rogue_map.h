#pragma once

#include "battle/stratum/floor_cell.h"
#include "battle/stratum/floor_tables.h"
#include "battle/stratum/grid.h"

#include <array>
#include <vector>

namespace ROGUE {

/// A floor at two scales. The layout is a small grid of areas, passages and void; each of its cells
/// becomes a block of tiles, in which an area is a room and a passage a junction of corridors.
///
/// A saved battle generates its floor again from the seed, so the steps and the order of their
/// draws, all from the process-wide generator, must never change.
class CRogueMap {
public:
    using floor_cell_t = pellmar::stratum::floor_cell_t;
    using horizontal_t = pellmar::horizontal_t;

    /// The longest side of a floor, in tiles.
    static constexpr int kLargestSide = 1024;

    enum Side : int { kWest, kNorth, kEast, kSouth };
    static constexpr Side kSides[] = {kWest, kNorth, kEast, kSouth};

    enum Type : std::int32_t { kUnset, kVoid, kPassage, kArea };

    /// The state of a side. An open side holds the `Type` of the cell behind it.
    enum : std::int32_t { kUndecided = 0, kWall = 9, kIntoDeadEnd = 10 };

    struct Cell {
        Type type = kUnset;
        std::int32_t owner = 0; ///< The number of its area, from 1; -1 for none; 0 while unset.
        std::int32_t mark = 0;  ///< Scratch for the searches.
        std::array<std::int32_t, 4> sides{};
        /// The tile at which each side's corridor starts.
        std::array<horizontal_t, 4> doors{{{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
    };
    static_assert(sizeof(Cell) == 60);

    struct Rect {
        std::int32_t x = 0, y = 0, w = 0, h = 0;

        pellmar::stratum::grid_rect_t cells() const { return {x, y, x + w, y + h}; }
    };

    /// Divides the layout into `area_count` areas, passages and void, all connected.
    bool SplitRect(const pellmar::stratum::roominf_t& rules, int area_count);
    /// Decides for every side between two cells whether it is open.
    bool SetPass();
    /// Sizes the blocks and paints the rooms and corridors into the tiles.
    bool SetTip(const pellmar::stratum::roominf_t& rules);

    /// Writes a picture of the layout to the log.
    void Dump();

    /// The number of connected groups of cells that are not void; 1 when there is none.
    int CountLink();

    pellmar::stratum::grid_rect_t layout() const { return {0, 0, cols, rows}; }
    Cell& cell(horizontal_t at) { return cells[at.x + at.z * cols]; }
    const Cell& cell(horizontal_t at) const { return cells[at.x + at.z * cols]; }
    static horizontal_t Beside(horizontal_t at, Side side)
    {
        constexpr horizontal_t steps[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        return at + steps[side];
    }
    static Side Opposite(Side side) { return static_cast<Side>((side + 2) % 4); }

    pellmar::stratum::grid_rect_t bounds() const { return {0, 0, width, height}; }
    /// Off the floor, the outside tile.
    const floor_cell_t& tile(horizontal_t at) const
    {
        return bounds().contains(at) ? floor[at.x + at.z * width] : pellmar::stratum::outside_tile;
    }

    /// Sets every tile of a rectangle that lies on the floor.
    void PaintRect(const pellmar::stratum::grid_rect_t& rect, const floor_cell_t& with);

    std::int32_t cols = 0;
    std::int32_t rows = 0;
    std::vector<Cell> cells;
    std::vector<Rect> areas; ///< In layout cells; area n is element n - 1.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<floor_cell_t> floor;
    std::vector<Rect> rooms; ///< In tiles; room n lies in area n.
};

/// The random floor of a seed and a row of "btRoom". The process-wide generator is seeded with
/// `seed` and goes on from there. Throws std::domain_error when the row allows no floor.
CRogueMap CreateRogueMap(std::uint32_t room_id, const xorshift128_t& seed);

/// One room of the given inner size, in a border of rock. Throws std::domain_error for a size that
/// no floor can have.
CRogueMap CreatePlainMap(int inner_width, int inner_height);

} // namespace ROGUE
