#pragma once

#include "battle/stratum/grid.h"

// Angles are radians: 0 points north, and they grow clockwise. NaN is no angle.

namespace pellmar::stratum {

/// One of the eight directions, clockwise from north, or `dir::none`. Odd ones are diagonal.
using dir_t = std::int32_t;

namespace dir {
enum : dir_t {
    none = -1,
    north,
    north_east,
    east,
    south_east,
    south,
    south_west,
    west,
    north_west,
    count
};
}

constexpr bool is_dir(dir_t direction)
{
    return direction >= 0 && direction < dir::count;
}

constexpr bool is_diagonal(dir_t direction)
{
    return is_dir(direction) && direction % 2 != 0;
}

/// `direction` turned clockwise by `eighths`; none when it is no direction.
constexpr dir_t turn_dir(dir_t direction, std::int32_t eighths)
{
    return is_dir(direction) ? wrapping_add(direction, eighths) & (dir::count - 1) : dir::none;
}

constexpr dir_t opposite_dir(dir_t direction)
{
    return turn_dir(direction, dir::count / 2);
}

/// The step to the next cell; zero for what is no direction.
constexpr horizontal_t dir_offset(dir_t direction)
{
    constexpr horizontal_t steps[] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                      {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    return is_dir(direction) ? steps[direction] : horizontal_t{};
}

/// The same step at length 1.
grid_point_t dir_unit_vector(dir_t direction);

const char* dir_name(dir_t direction);

/// NaN for the zero vector.
float grid_vector_angle(horizontal_t vector);
float grid_vector_angle(grid_point_t vector);
float world_vector_angle(const D3DXVECTOR3& vector);
float dir_to_angle(dir_t direction);

/// The nearest direction; none for NaN or the zero vector.
dir_t angle_to_dir(float angle);
dir_t vector_to_dir(const D3DXVECTOR3& world_vector);
dir_t vector_to_dir(horizontal_t vector);
dir_t vector_to_dir(grid_point_t vector);

} // namespace pellmar::stratum
