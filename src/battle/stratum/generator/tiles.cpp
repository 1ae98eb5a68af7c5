// The third step: from the layout to tiles.

#include "battle/stratum/generator/draws.h"
#include "battle/stratum/generator/rogue_map.h"

namespace ROGUE {

using namespace pellmar::stratum;
using pellmar::horizontal_t;
using enum CRogueMap::Type;
using enum CRogueMap::Side;

namespace {

constexpr int smallest_block = 7;
constexpr int smallest_room = 3;
/// Rooms and junctions keep this many tiles from the edges of their blocks.
constexpr int block_margin = 2;

/// A run of tiles along one axis.
struct Span {
    int first;
    int last;

    int size() const { return last - first + 1; }
};

/// The blocks along one axis. A line of tiles follows each, on which corridors change lanes.
class Axis {
public:
    Axis(int count, int smallest, int largest, int room_size)
    {
        smallest = std::clamp(smallest, smallest_block, CRogueMap::kLargestSide);
        largest = std::clamp(largest, smallest, CRogueMap::kLargestSide);
        room_size_ = std::clamp(room_size, smallest_room, largest - 2 * block_margin);
        for (int i = 0; i < count; ++i) {
            const int size = DrawBetween(smallest, largest);
            blocks_.push_back({length_, length_ + size - 1});
            length_ += size + 1;
        }
    }

    int length() const { return length_; }
    int separator(int block) const { return blocks_[block].last + 1; }
    int middle(int block) const { return (blocks_[block].first + blocks_[block].last) / 2; }

    int DrawInside(int block) const
    {
        return DrawBetween(blocks_[block].first + block_margin, blocks_[block].last - block_margin);
    }

    /// A room that starts in one block and ends in another, or in the same.
    Span DrawRoom(int first_block, int last_block) const
    {
        const Span whole{blocks_[first_block].first, blocks_[last_block].last};
        // Mend: a row whose blocks are narrower than the smallest room and its margins would
        // draw for ever; such a room takes the most that its blocks hold instead.
        const int least = std::min(room_size_, whole.size() - 2 * block_margin);
        Span room;
        do {
            room.first = DrawInside(first_block);
            room.last = DrawInside(last_block);
        } while (room.size() < least);
        return room;
    }

    /// A place along the room's wall within one block, away from the corners.
    int DrawDoor(int block, Span room) const
    {
        const Span span = blocks_[block];
        const int along =
            std::clamp(DrawBetween(span.first, span.last), room.first + 1, room.last - 1);
        return std::clamp(along, span.first + 1, span.last);
    }

private:
    std::vector<Span> blocks_;
    int length_ = 0;
    int room_size_ = 0;
};

/// The rectangle with two tiles as its opposite corners.
grid_rect_t spanning(horizontal_t a, horizontal_t b)
{
    return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x) + 1, std::max(a.z, b.z) + 1};
}

class Painter {
public:
    Painter(CRogueMap& map, const Axis& across, const Axis& down)
        : map_(map), across_(across), down_(down)
    {
    }

    void Run()
    {
        for (const horizontal_t at : map_.layout()) {
            if (map_.cell(at).type == kPassage)
                PlaceJunction(at);
            else if (StartsArea(at))
                PlaceRoom(map_.cell(at).owner);
        }
        for (const horizontal_t at : map_.layout()) {
            if (const int owner = map_.cell(at).owner; StartsArea(at))
                map_.PaintRect(map_.rooms[owner - 1].cells(),
                               {Index(at), tile_kind::room, owner, true});
            PaintLink(at, kEast);
            PaintLink(at, kSouth);
        }
    }

private:
    int Index(horizontal_t at) const { return at.x + at.z * map_.cols; }

    bool StartsArea(horizontal_t at) const
    {
        const int owner = map_.cell(at).owner;
        return owner > 0 && map_.areas[owner - 1].cells().first() == at;
    }

    void PlaceJunction(horizontal_t at)
    {
        const int z = down_.DrawInside(at.z);
        const int x = across_.DrawInside(at.x);
        map_.cell(at).doors.fill({x, z});
    }

    void PlaceRoom(int owner)
    {
        const grid_rect_t area = map_.areas[owner - 1].cells();
        const horizontal_t first = area.first();
        const horizontal_t last = area.last();
        const Span xs = across_.DrawRoom(first.x, last.x);
        const Span zs = down_.DrawRoom(first.z, last.z);
        map_.rooms[owner - 1] = {xs.first, zs.first, xs.size(), zs.size()};

        for (int x = first.x; x <= last.x; ++x)
            map_.cell({x, first.z}).doors[kNorth] = {across_.DrawDoor(x, xs), zs.first - 1};
        for (int x = first.x; x <= last.x; ++x)
            map_.cell({x, last.z}).doors[kSouth] = {across_.DrawDoor(x, xs), zs.last + 1};
        for (int z = first.z; z <= last.z; ++z)
            map_.cell({first.x, z}).doors[kWest] = {xs.first - 1, down_.DrawDoor(z, zs)};
        for (int z = first.z; z <= last.z; ++z)
            map_.cell({last.x, z}).doors[kEast] = {xs.last + 1, down_.DrawDoor(z, zs)};
    }

    /// An area that found no space has no doors, but the way may lead through it: corridors then
    /// meet in the middle of its block.
    horizontal_t Door(horizontal_t at, CRogueMap::Side side) const
    {
        const horizontal_t door = map_.cell(at).doors[side];
        return door.x >= 0 ? door : horizontal_t{across_.middle(at.x), down_.middle(at.z)};
    }

    void Dig(horizontal_t from, horizontal_t to, horizontal_t layout_cell)
    {
        map_.PaintRect(spanning(from, to), {Index(layout_cell), tile_kind::corridor, -1, true});
    }

    /// A corridor from each of two neighbours to the line between their blocks, and one along it.
    void PaintLink(horizontal_t at, CRogueMap::Side side)
    {
        const CRogueMap::Cell& cell = map_.cell(at);
        if (cell.sides[side] == CRogueMap::kWall)
            return;
        const horizontal_t next = map_.Beside(at, side);
        if (map_.cell(next).type == kVoid ||
            (cell.owner > 0 && map_.cell(next).owner == cell.owner))
            return;

        const auto on_separator = [&](horizontal_t door) {
            return side == kEast ? horizontal_t{across_.separator(at.x), door.z}
                                 : horizontal_t{door.x, down_.separator(at.z)};
        };
        const horizontal_t near = Door(at, side);
        const horizontal_t far = Door(next, map_.Opposite(side));
        Dig(near, on_separator(near), at);
        Dig(far, on_separator(far), next);
        Dig(on_separator(near), on_separator(far), at);
    }

    CRogueMap& map_;
    const Axis& across_;
    const Axis& down_;
};

} // namespace

bool CRogueMap::SetTip(const roominf_t& rules)
{
    if (cells.empty())
        return false;
    const Axis across(cols, rules.block_min_w, rules.block_max_w, rules.room_min_w);
    const Axis down(rows, rules.block_min_h, rules.block_max_h, rules.room_min_h);
    if (std::max(across.length(), down.length()) > kLargestSide)
        return false;

    width = across.length();
    height = down.length();
    floor.assign(width * height, {});
    rooms = areas;
    Painter(*this, across, down).Run();
    return true;
}

} // namespace ROGUE
