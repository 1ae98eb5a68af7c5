#include "effect/easing.h"

#include "corex/random.h"

#include <algorithm>
#include <cmath>

namespace {

// The curves multiply by these float constants, so that they keep their single-precision values.
constexpr float pi = 3.1415927f;
constexpr float half_pi = pi / 2;
constexpr float two_pi = pi * 2;
constexpr float four_pi = pi * 4;
constexpr float ten_pi = 31.415928f;

float tri(double x)
{
    const float f = static_cast<float>(x);
    return 2 * std::min(f, 1 - f);
}

float to_float(double value)
{
    return static_cast<float>(value);
}

} // namespace

float ease_linear(double x) { return to_float(x); }
float ease_sin_quarter(double x) { return to_float(std::sin(x * half_pi)); }
float ease_cos_half(double x) { return to_float((std::cos((1 - x) * pi) + 1) * 0.5); }
float ease_sqrt(double x) { return to_float(std::sqrt(x)); }
float ease_root4(double x) { return to_float(std::sqrt(std::sqrt(x))); }
float ease_root8(double x) { return to_float(std::sqrt(std::sqrt(std::sqrt(x)))); }
float ease_root16(double x) { return to_float(std::sqrt(std::sqrt(std::sqrt(std::sqrt(x))))); }
float ease_one(double x) { return to_float(std::pow(1.0, x)); }
float ease_square(double x) { return to_float(x * x); }
float ease_cube(double x) { return to_float(x * x * x); }
float ease_quartic(double x) { return to_float(x * x * (x * x)); }

float ease_tri(double x) { return tri(x); }
float ease_sin_half(double x) { return to_float(std::sin(x * pi)); }
float ease_cos_full(double x) { return to_float((std::cos((2 * x - 1) * pi) + 1) * 0.5); }
float ease_tri_sqrt(double x) { return ease_sqrt(tri(x)); }
float ease_tri_root4(double x) { return ease_root4(tri(x)); }
float ease_tri_root8(double x) { return ease_root8(tri(x)); }
float ease_tri_root16(double x) { return ease_root16(tri(x)); }
float ease_tri_one(double x) { return ease_one(tri(x)); }
float ease_tri_square(double x) { return ease_square(tri(x)); }
float ease_tri_cube(double x) { return ease_cube(tri(x)); }
float ease_tri_quartic(double x) { return ease_quartic(tri(x)); }

float ease_abs_sin_half(double x) { return to_float(std::abs(std::sin(x * pi))); }
float ease_abs_sin_full(double x) { return to_float(std::abs(std::sin(x * two_pi))); }
float ease_abs_sin_double(double x) { return to_float(std::abs(std::sin(x * four_pi))); }
float ease_flicker(double x) { return to_float(std::abs(std::sin(x * ten_pi))); }

float ease_random_flicker(double x)
{
    return (xorshift128_next() & 1) != 0 ? 0.0f : to_float(x);
}
