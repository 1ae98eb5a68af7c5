#include "battle/stratum/direction.h"

#include <cmath>

namespace pellmar::stratum {

grid_point_t dir_unit_vector(dir_t direction)
{
    const grid_point_t step = grid_to_float(dir_offset(direction));
    const float scale = is_diagonal(direction) ? 1 / std::numbers::sqrt2_v<float> : 1;
    return {step.x * scale, step.z * scale};
}

const char* dir_name(dir_t direction)
{
    constexpr const char* names[] = {"North", "NE", "East", "SE", "South", "SW", "West", "NW"};
    return is_dir(direction) ? names[direction] : "Unknown";
}

float grid_vector_angle(horizontal_t vector)
{
    return grid_vector_angle(grid_to_float(vector));
}

float grid_vector_angle(grid_point_t vector)
{
    return vector == grid_point_t{} ? NAN : std::atan2(vector.z, vector.x) + D3DX_PI / 2;
}

float world_vector_angle(const D3DXVECTOR3& vector)
{
    return grid_vector_angle(grid_point_t{vector.x, -vector.z});
}

float dir_to_angle(dir_t direction)
{
    return grid_vector_angle(dir_offset(direction));
}

dir_t angle_to_dir(float angle)
{
    constexpr float full_turn = 2 * D3DX_PI;

    float wrapped = std::fmod(angle, full_turn);
    if (std::isnan(wrapped))
        return dir::none;
    if (wrapped < 0)
        wrapped += full_turn;
    return turn_dir(dir::north, real_to_int(round_half_away_added(wrapped * (8 / full_turn))));
}

dir_t vector_to_dir(const D3DXVECTOR3& world_vector)
{
    return angle_to_dir(world_vector_angle(world_vector));
}

dir_t vector_to_dir(horizontal_t vector)
{
    return angle_to_dir(grid_vector_angle(vector));
}

dir_t vector_to_dir(grid_point_t vector)
{
    return angle_to_dir(grid_vector_angle(vector));
}

} // namespace pellmar::stratum
