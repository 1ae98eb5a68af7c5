#include "battle/act/battle_utilities.h"

#include "corex/numbers.h"
#include "data/info/skill_row.h"

#include <cmath>
#include <numbers>

namespace pellmar::battle::act {

namespace {

/// Range ids that pick one of many at random stand for the whole range.
constexpr std::int32_t random_picks[] = {0x220000F6, 0x220000F7, 0x220000FD};
constexpr std::int32_t whole_range = 0x220000F0;

} // namespace

stratum::dir_t vector_to_dir(float x, float z)
{
    if (x == 0 && z == 0)
        return stratum::dir::none;
    constexpr float full_turn = 2 * std::numbers::pi_v<float>;
    const float angle = std::atan2(z, x) + std::numbers::pi_v<float> / 2;
    if (std::isnan(angle))
        return stratum::dir::none;
    float wrapped = std::fmod(angle, full_turn);
    if (wrapped < 0)
        wrapped += full_turn;
    const float eighths = round_half_even_f(wrapped * 8 / full_turn);
    return static_cast<stratum::dir_t>(eighths) % stratum::dir::count;
}

stratum::dir_t vector_to_dir(std::int32_t x, std::int32_t z)
{
    return vector_to_dir(static_cast<float>(x), static_cast<float>(z));
}

float planar_length(float a, float b)
{
    return std::sqrt(a * a + b * b);
}

polar_t to_polar(float x, float z)
{
    return {std::atan2(z, x), std::sqrt(x * x + z * z)};
}

D3DXMATRIX orbit_matrix(float yaw, float pitch, float distance)
{
    D3DXMATRIX matrix = distance != 0 ? D3DXMatrixTranslation(0, 0, distance) : D3DXMatrixIdentity();
    if (pitch != 0)
        matrix = matrix * D3DXMatrixRotationX(pitch);
    if (yaw != 0)
        matrix = matrix * D3DXMatrixRotationY(yaw);
    return matrix;
}

std::int32_t consumed_amount(std::int8_t cost, std::int32_t current)
{
    return cost >= 0 ? cost : std::max(current, -std::int32_t{cost});
}

std::int32_t canonical_skill_id(std::int32_t skill_id)
{
    for (const std::int32_t pick : random_picks)
        if (skill_id == pick)
            return whole_range;
    return skill_id;
}

} // namespace pellmar::battle::act
