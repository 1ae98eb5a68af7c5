#include "battle/stratum/piece_choice.h"

#include "battle/stratum/direction.h"

namespace pellmar::stratum {
namespace {

using ROGUE::CRogueMap;

/// The tiles around one tile.
struct surroundings_t {
    const CRogueMap& map;
    horizontal_t at;

    bool paved(dir_t direction) const { return map.tile(at + dir_offset(direction)).paved; }
    bool corridor(dir_t direction) const
    {
        return map.tile(at + dir_offset(direction)).is_corridor();
    }

    bool touches_corridor() const
    {
        for (const horizontal_t near : grid_rect_t::square(at).grown(1))
            if (map.tile(near).is_corridor())
                return true;
        return false;
    }

    unsigned paved_sides() const;
};

enum side_bits : unsigned { north = 8, east = 4, south = 2, west = 1 };

unsigned surroundings_t::paved_sides() const
{
    return paved(dir::north) * north | paved(dir::east) * east | paved(dir::south) * south |
           paved(dir::west) * west;
}

int corner_pattern(const surroundings_t& around)
{
    constexpr std::pair<dir_t, int> corners[] = {{dir::south_east, pattern::corner_south_east},
                                                 {dir::south_west, pattern::corner_south_west},
                                                 {dir::north_east, pattern::corner_north_east},
                                                 {dir::north_west, pattern::corner_north_west}};
    for (const auto& [direction, corner] : corners)
        if (around.paved(direction))
            return corner;
    return pattern::solid;
}

int wall_pattern(const surroundings_t& around)
{
    switch (around.paved_sides()) {
    case 0: return corner_pattern(around);
    case south: return pattern::wall_south;
    case east: return pattern::wall_east;
    case west: return pattern::wall_west;
    case north: return pattern::wall_north;
    case south | east: return pattern::wall_south_east;
    case south | west: return pattern::wall_south_west;
    case north | east: return pattern::wall_north_east;
    case north | west: return pattern::wall_north_west;
    default: return pattern::solid;
    }
}

/// Beside a door the room's wall runs straight on; all other rock along a corridor is solid.
int pattern_beside_corridor(const surroundings_t& around)
{
    struct doorpost_t {
        dir_t room, door, diagonal;
        int wall;
    };
    constexpr doorpost_t doorposts[] = {
        {dir::west, dir::south, dir::south_west, pattern::wall_west},
        {dir::west, dir::north, dir::north_west, pattern::wall_west},
        {dir::east, dir::south, dir::south_east, pattern::wall_east},
        {dir::east, dir::north, dir::north_east, pattern::wall_east},
        {dir::north, dir::east, dir::north_east, pattern::wall_north},
        {dir::north, dir::west, dir::north_west, pattern::wall_north},
        {dir::south, dir::east, dir::south_east, pattern::wall_south},
        {dir::south, dir::west, dir::south_west, pattern::wall_south},
    };
    for (const doorpost_t& post : doorposts)
        if (around.paved(post.room) && around.paved(post.door) && around.paved(post.diagonal) &&
            around.corridor(post.door) && !around.corridor(post.diagonal))
            return post.wall;
    return pattern::solid;
}

/// A straight piece has variants for a room at one of its ends.
corridor_piece_t straight_piece(const surroundings_t& around, int number, dir_t first)
{
    const bool first_goes_on = around.corridor(first);
    if (first_goes_on == around.corridor(opposite_dir(first)))
        return {number, 'a'};
    return {number, first_goes_on ? 'c' : 'b'};
}

} // namespace

int choose_pattern(const CRogueMap& map, horizontal_t at, bool has_corridor_pieces)
{
    if (map.tile(at).paved)
        return pattern::ground;
    const surroundings_t around{map, at};
    return has_corridor_pieces && around.touches_corridor() ? pattern_beside_corridor(around)
                                                            : wall_pattern(around);
}

corridor_piece_t choose_corridor_piece(const CRogueMap& map, horizontal_t at)
{
    const surroundings_t around{map, at};
    switch (around.paved_sides()) {
    case east | west: return straight_piece(around, 1, dir::west);
    case north | south: return straight_piece(around, 2, dir::north);
    case east | south: return {3, 'a'};
    case south | west: return {3, 'b'};
    case north | east: return {3, 'c'};
    case north | west: return {3, 'd'};
    case north | south | west: return {4, 'a'};
    case north | east | south: return {4, 'b'};
    case east | south | west: return {4, 'c'};
    case north | east | west: return {4, 'd'};
    default: return plain_corridor;
    }
}

char variant_picker_t::pick(int pattern, int count)
{
    return static_cast<char>('a' + pick_index(pattern, count));
}

int variant_picker_t::pick_index(int pattern, int count)
{
    constexpr int most_redraws = 3;

    if (mode_ >= favour_first)
        return count < 2 || engine_.canonical() < 0.5 ? 0 : random_between(engine_, 1, count);

    int index = random_between(engine_, 0, count);
    if (mode_ == avoid_repeats)
        for (int i = 0; i < most_redraws && index == last_index_[pattern]; ++i)
            index = random_between(engine_, 0, count);
    return last_index_[pattern] = index;
}

} // namespace pellmar::stratum
