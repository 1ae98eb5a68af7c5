#include "battle/stratum/passages.h"

#include "battle/stratum/direction.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace pellmar::stratum {
namespace {

using ROGUE::CRogueMap;

struct passage_order {
    static auto key(const passage_t& p)
    {
        return std::tuple<std::uint32_t, std::uint32_t, grid_no, grid_no, const grid_list_t&>(
            p.room_b, p.room_a, p.cell_a, p.cell_b, p.cells);
    }

    bool operator()(const passage_t& a, const passage_t& b) const { return key(a) < key(b); }
};

/// Follows every branch of the corridors from a door.
class walker_t {
public:
    explicit walker_t(const CRogueMap& map) : map_(map), is_visited_(map.floor.size()) {}

    void walk_from(std::int32_t room, grid_no door)
    {
        room_ = room;
        step_to(index_to_grid(door), horizontal_t::none());
    }

    std::vector<passage_t> passages() const { return {found_.begin(), found_.end()}; }

private:
    void step_to(horizontal_t at, horizontal_t from)
    {
        path_.push_back(grid_index(at));
        const std::size_t visited_before = visited_.size();
        bool has_exit = false;
        for (const dir_t direction : {dir::north, dir::east, dir::south, dir::west}) {
            const horizontal_t next = at + dir_offset(direction);
            const floor_cell_t& tile = map_.tile(next);
            if (next == from || (tile.is_rock() && !tile.is_room()))
                continue;
            has_exit = true;
            if (tile.is_room() && path_.back() != path_.front())
                record(tile.room - 1);
            else if (!tile.is_room() && visit(grid_index(next)))
                step_to(next, at);
        }
        if (!has_exit)
            record(no_room);

        for (; visited_.size() > visited_before; visited_.pop_back())
            is_visited_[visited_.back()] = false;
        path_.pop_back();
    }

    bool visit(grid_no cell)
    {
        if (is_visited_[cell])
            return false;
        is_visited_[cell] = true;
        visited_.push_back(cell);
        return true;
    }

    /// A passage is found from both its ends; it is kept as seen from the lower room or cell.
    void record(std::int32_t reached)
    {
        passage_t passage{room_, reached, path_.front(), path_.back(), path_, path_};
        if (reached != no_room &&
            std::pair(reached, passage.cell_b) < std::pair(room_, passage.cell_a)) {
            std::swap(passage.room_a, passage.room_b);
            std::swap(passage.cell_a, passage.cell_b);
            std::ranges::reverse(passage.path);
        }
        std::ranges::sort(passage.cells);
        found_.insert(std::move(passage));
    }

    const CRogueMap& map_;
    std::int32_t room_ = no_room;
    grid_list_t path_;
    grid_list_t visited_;
    std::vector<bool> is_visited_;
    std::set<passage_t, passage_order> found_;
};

} // namespace

bool passage_t::has(grid_no cell) const
{
    return std::ranges::binary_search(cells, cell);
}

grid_list_t find_doors(const CRogueMap& map, std::int32_t room)
{
    // Door points lie on the sides of an area's rim that open into a corridor, a room or a dead
    // end.
    const auto is_open = [](std::int32_t state) {
        return state == CRogueMap::kPassage || state == CRogueMap::kArea ||
               state == CRogueMap::kIntoDeadEnd;
    };
    grid_list_t doors;
    const auto add = [&](horizontal_t at, CRogueMap::Side side) {
        if (is_open(map.cell(at).sides[side]))
            doors.push_back(grid_index(map.cell(at).doors[side]));
    };
    const CRogueMap::Rect& area = map.areas[room];
    for (std::int32_t x = area.x; x < area.x + area.w; ++x) {
        add({x, area.y}, CRogueMap::kNorth);
        add({x, area.y + area.h - 1}, CRogueMap::kSouth);
    }
    for (std::int32_t z = area.y; z < area.y + area.h; ++z) {
        add({area.x, z}, CRogueMap::kWest);
        add({area.x + area.w - 1, z}, CRogueMap::kEast);
    }
    std::ranges::sort(doors);
    std::erase(doors, no_grid);
    return doors;
}

std::vector<passage_t> find_passages(const CRogueMap& map,
                                     const std::vector<grid_list_t>& doors_by_room)
{
    walker_t walker(map);
    for (std::int32_t room = 0; room < std::ssize(doors_by_room); ++room)
        for (const grid_no door : doors_by_room[room])
            walker.walk_from(room, door);
    return walker.passages();
}

} // namespace pellmar::stratum
