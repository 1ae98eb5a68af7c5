#pragma once

#include "effect/tween.h"

#include <algorithm>
#include <type_traits>

namespace efEffect {

using Vec2 = D3DXVECTOR2;
using Vec3 = D3DXVECTOR3;
using Vec4 = D3DXVECTOR4;

inline constexpr float pi = D3DX_PI;
inline constexpr float two_pi = 2 * pi;

constexpr Vec3 up(float height)
{
    return {0, height, 0};
}

/// `point` at another height.
constexpr Vec3 at_height(const Vec3& point, float y)
{
    return {point.x, y, point.z};
}

/// A point of a level circle, counted from x towards z: (cos, 0, sin).
inline Vec3 on_circle(float angle, float radius = 1)
{
    return {std::cos(angle) * radius, 0, std::sin(angle) * radius};
}

/// Where someone looks who is turned by `angle`, counted from z towards x: (sin, 0, cos).
inline Vec3 facing(float angle)
{
    return {std::sin(angle), 0, std::cos(angle)};
}

/// `v` turned about the vertical by `angle`, the way `facing` turns from z towards x.
inline Vec3 turned_about_vertical(const Vec3& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

inline Vec3 normalized(const Vec3& v)
{
    return D3DXVec3Normalize(v);
}

inline float distance_between(const Vec3& a, const Vec3& b)
{
    return D3DXVec3Length(b - a);
}

constexpr Vec3 midpoint(const Vec3& a, const Vec3& b)
{
    return (a + b) * 0.5f;
}

template <class T>
constexpr T mix(const T& from, const std::type_identity_t<T>& to, float weight)
{
    return from + (to - from) * weight;
}

/// How much of `duration` has passed at `time`: at most 1, and 1 when there is no duration.
constexpr float fraction(double time, double duration)
{
    return duration > 0 ? static_cast<float>(std::min(1.0, time / duration)) : 1.0f;
}

/// For the arguments in which 0 asks for a default.
constexpr float nonzero_or(float value, float fallback)
{
    return value == 0 ? fallback : value;
}

} // namespace efEffect
