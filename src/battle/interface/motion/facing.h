#pragma once

#include "battle/stratum/direction.h"

#include <cmath>
#include <limits>
#include <numbers>

// Facings are radians, from north clockwise; NaN is none and leaves a facing as it was.

namespace pellmar::Interface {

/// Of a direction 0 to 7; NaN for any other.
inline float direction_yaw(stratum::dir_t direction)
{
    if (!stratum::is_dir(direction))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(direction) * 2.0f * std::numbers::pi_v<float> * 0.125f;
}

/// The same angle in [-pi, pi).
inline float wrap_angle(float angle)
{
    constexpr float pi = std::numbers::pi_v<float>;
    float turned = std::fmod(angle + pi, 2.0f * pi);
    if (turned < 0.0f)
        turned += 2.0f * pi;
    return turned - pi;
}

/// Of a step on the grid; NaN for no step.
inline float step_yaw(float dx, float dz)
{
    if (dx == 0.0f && dz == 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    return std::atan2(dz, dx) + std::numbers::pi_v<float> / 2.0f;
}

} // namespace pellmar::Interface
