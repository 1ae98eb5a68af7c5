#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

/// The integer that stands for "no value", as NaN does among reals.
inline constexpr std::int32_t no_int_value = std::numeric_limits<std::int32_t>::min();

/// Truncates toward zero. NaN and values out of range give `no_int_value`.
constexpr std::int32_t real_to_int(double value)
{
    const bool fits = value > -2147483649.0 && value < 2147483648.0;
    return fits ? static_cast<std::int32_t>(value) : no_int_value;
}

/// Truncates toward zero. NaN and values out of range give the lowest 64-bit
/// integer.
constexpr std::int64_t real_to_int64(double value)
{
    const bool fits = value >= -0x1p63 && value < 0x1p63;
    return fits ? static_cast<std::int64_t>(value) : std::numeric_limits<std::int64_t>::min();
}

/// The nearest whole number; halves go to the even one (2.5 gives 2).
inline double round_half_even(double value)
{
    return std::nearbyint(value);
}

inline float round_half_even_f(float value)
{
    return std::nearbyint(value);
}

/// The nearest whole number; halves go away from zero (2.5 gives 3, -2.5 gives
/// -3).
template <std::floating_point Real>
Real round_half_away(Real value)
{
    return std::round(value);
}

/// Halves away from zero by adding a half before rounding down (and taking one
/// off before rounding up below zero), in the value's own precision. Unlike
/// round_half_away the added half itself rounds, so the float just below one
/// half (0.49999997) gives 1.
template <std::floating_point Real>
Real round_half_away_added(Real value)
{
    return value < 0 ? std::ceil(value - Real(0.5)) : std::floor(value + Real(0.5));
}

/// trunc(value + 0.5): nearest for positive values, while negative ones lean to
/// zero (-1.2 gives 0).
template <std::floating_point Real>
Real round_add_half(Real value)
{
    return std::trunc(value + Real(0.5));
}

/// 32-bit arithmetic that wraps around, for operands that come from data or
/// scripts.
constexpr std::int32_t wrapping_add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(std::int64_t{a} + b);
}

constexpr std::int32_t wrapping_sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(std::int64_t{a} - b);
}

constexpr std::int32_t wrapping_mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(std::int64_t{a} * b);
}

/// How many decimal digits a number is written with.
constexpr int digit_count(std::uint32_t value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}
