#include "effect/kit/draws.h"

#include "effect/random_fraction.h"
#include "effect/tween.h"

#include <cmath>

namespace efEffect {

float uniform(float a, float b)
{
    return random_float_range(a, b);
}

double uniform_time(double a, double b)
{
    return random_double_range(a, b);
}

float random_angle()
{
    return random_fraction() * two_pi;
}

bool random_bit()
{
    return (xorshift128_next() & 1) != 0;
}

float random_sign()
{
    return random_bit() ? -1.0f : 1.0f;
}

int random_below(int count)
{
    return count > 0 ? static_cast<int>(xorshift128_next() % static_cast<std::uint32_t>(count)) : 0;
}

Vec3 random_heading()
{
    return on_circle(random_angle());
}

Vec3 plain_random_direction()
{
    const float elevation = two_pi * uniform();
    const float azimuth = two_pi * uniform();
    return direction_from_angles(elevation, azimuth);
}

Vec3 random_in_disc(float radius)
{
    const float angle = random_angle();
    const float reach = std::sqrt(uniform()) * radius;
    return on_circle(angle, reach);
}

} // namespace efEffect
