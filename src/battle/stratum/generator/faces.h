#pragma once

#include "battle/stratum/generator/rogue_map.h"

#include <numeric>
#include <vector>

namespace ROGUE {

/// The faces of the layout drawn as a plane graph: each cell of ground a point, each open side a
/// line to the next. The square between four cells' centres is a face, and so is everything
/// outside; a missing line joins the faces on its two sides. A line that has the same face on
/// both sides lies on no ring, so walling it up would cut the ground in two.
///
/// Walls only ever go up while it lives, and only where that cuts nothing, so asking costs no
/// search of the floor.
class LayoutFaces {
public:
    using Side = CRogueMap::Side;

    explicit LayoutFaces(const CRogueMap& map)
        : map_(map), parent_((map.cols - 1) * (map.rows - 1) + 1)
    {
        std::iota(parent_.begin(), parent_.end(), 0);
        for (const pellmar::horizontal_t at : map.layout())
            for (const Side side : {CRogueMap::kEast, CRogueMap::kSouth})
                if (map.layout().contains(CRogueMap::Beside(at, side)) && !IsLine(at, side))
                    Join(at, side);
    }

    /// Whether walling up that side would part the cells on either side of it.
    bool IsBridge(pellmar::horizontal_t at, Side side)
    {
        const auto [a, b] = FacesBeside(at, side);
        return Root(a) == Root(b);
    }

    /// Takes in a wall that has just gone up.
    void Join(pellmar::horizontal_t at, Side side)
    {
        const auto [a, b] = FacesBeside(at, side);
        parent_[Root(a)] = Root(b);
    }

private:
    bool IsGround(pellmar::horizontal_t at) const
    {
        return map_.layout().contains(at) && map_.cell(at).type != CRogueMap::kVoid;
    }

    bool IsLine(pellmar::horizontal_t at, Side side) const
    {
        return IsGround(at) && IsGround(CRogueMap::Beside(at, side)) &&
               map_.cell(at).sides[side] != CRogueMap::kWall;
    }

    /// The square whose north-western corner is the centre of cell (x, z), or the outside.
    int Face(int x, int z) const
    {
        const int across = map_.cols - 1;
        const bool inside = x >= 0 && z >= 0 && x < across && z < map_.rows - 1;
        return inside ? x + z * across : static_cast<int>(parent_.size()) - 1;
    }

    std::pair<int, int> FacesBeside(pellmar::horizontal_t at, Side side) const
    {
        if (side == CRogueMap::kWest || side == CRogueMap::kNorth)
            return FacesBeside(CRogueMap::Beside(at, side), CRogueMap::Opposite(side));
        if (side == CRogueMap::kEast)
            return {Face(at.x, at.z - 1), Face(at.x, at.z)};
        return {Face(at.x - 1, at.z), Face(at.x, at.z)};
    }

    int Root(int face)
    {
        while (parent_[face] != face)
            face = parent_[face] = parent_[parent_[face]];
        return face;
    }

    const CRogueMap& map_;
    std::vector<int> parent_;
};

} // namespace ROGUE
