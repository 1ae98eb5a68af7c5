#pragma once

#include <cmath>
#include <numbers>

// Space is left-handed: x to the right, y up, z into the screen.

inline constexpr float D3DX_PI = std::numbers::pi_v<float>;

constexpr float D3DXToRadian(float degrees)
{
    return degrees * (D3DX_PI / 180);
}

constexpr float D3DXToDegree(float radians)
{
    return radians * (180 / D3DX_PI);
}

struct D3DXVECTOR2 {
    float x = 0;
    float y = 0;

    constexpr D3DXVECTOR2() = default;
    constexpr D3DXVECTOR2(float x, float y) : x(x), y(y) {}

    constexpr D3DXVECTOR2 operator-() const { return {-x, -y}; }
    constexpr D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return {x + v.x, y + v.y}; }
    constexpr D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return {x - v.x, y - v.y}; }
    constexpr D3DXVECTOR2 operator*(float k) const { return {x * k, y * k}; }
    constexpr D3DXVECTOR2 operator/(float k) const { return {x / k, y / k}; }
    constexpr D3DXVECTOR2& operator+=(const D3DXVECTOR2& v) { return *this = *this + v; }
    constexpr D3DXVECTOR2& operator-=(const D3DXVECTOR2& v) { return *this = *this - v; }
    constexpr D3DXVECTOR2& operator*=(float k) { return *this = *this * k; }
    constexpr D3DXVECTOR2& operator/=(float k) { return *this = *this / k; }
    friend constexpr D3DXVECTOR2 operator*(float k, const D3DXVECTOR2& v) { return v * k; }

    bool operator==(const D3DXVECTOR2&) const = default;
};

struct D3DXVECTOR3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr D3DXVECTOR3() = default;
    constexpr D3DXVECTOR3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr D3DXVECTOR2 xy() const { return {x, y}; }

    constexpr D3DXVECTOR3 operator-() const { return {-x, -y, -z}; }
    constexpr D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const
    {
        return {x + v.x, y + v.y, z + v.z};
    }
    constexpr D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const
    {
        return {x - v.x, y - v.y, z - v.z};
    }
    constexpr D3DXVECTOR3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr D3DXVECTOR3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { return *this = *this + v; }
    constexpr D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { return *this = *this - v; }
    constexpr D3DXVECTOR3& operator*=(float k) { return *this = *this * k; }
    constexpr D3DXVECTOR3& operator/=(float k) { return *this = *this / k; }
    friend constexpr D3DXVECTOR3 operator*(float k, const D3DXVECTOR3& v) { return v * k; }

    bool operator==(const D3DXVECTOR3&) const = default;
};

struct D3DXVECTOR4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr D3DXVECTOR4() = default;
    constexpr D3DXVECTOR4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr D3DXVECTOR4(const D3DXVECTOR3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    constexpr D3DXVECTOR3 xyz() const { return {x, y, z}; }

    constexpr D3DXVECTOR4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr D3DXVECTOR4 operator+(const D3DXVECTOR4& v) const
    {
        return {x + v.x, y + v.y, z + v.z, w + v.w};
    }
    constexpr D3DXVECTOR4 operator-(const D3DXVECTOR4& v) const
    {
        return {x - v.x, y - v.y, z - v.z, w - v.w};
    }
    constexpr D3DXVECTOR4 operator*(float k) const { return {x * k, y * k, z * k, w * k}; }
    constexpr D3DXVECTOR4 operator/(float k) const { return {x / k, y / k, z / k, w / k}; }
    constexpr D3DXVECTOR4& operator+=(const D3DXVECTOR4& v) { return *this = *this + v; }
    constexpr D3DXVECTOR4& operator-=(const D3DXVECTOR4& v) { return *this = *this - v; }
    constexpr D3DXVECTOR4& operator*=(float k) { return *this = *this * k; }
    constexpr D3DXVECTOR4& operator/=(float k) { return *this = *this / k; }
    friend constexpr D3DXVECTOR4 operator*(float k, const D3DXVECTOR4& v) { return v * k; }

    bool operator==(const D3DXVECTOR4&) const = default;
};

constexpr float D3DXVec2Dot(const D3DXVECTOR2& a, const D3DXVECTOR2& b)
{
    return a.x * b.x + a.y * b.y;
}

constexpr float D3DXVec2LengthSq(const D3DXVECTOR2& v)
{
    return D3DXVec2Dot(v, v);
}

inline float D3DXVec2Length(const D3DXVECTOR2& v)
{
    return std::sqrt(D3DXVec2LengthSq(v));
}

/// `v` at length 1. The zero vector stays zero.
[[nodiscard]] inline D3DXVECTOR2 D3DXVec2Normalize(const D3DXVECTOR2& v)
{
    const float length = D3DXVec2Length(v);
    return length == 0 ? D3DXVECTOR2{} : v / length;
}

constexpr D3DXVECTOR2 D3DXVec2Lerp(const D3DXVECTOR2& from, const D3DXVECTOR2& to, float t)
{
    return from + (to - from) * t;
}

constexpr float D3DXVec3Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr float D3DXVec3LengthSq(const D3DXVECTOR3& v)
{
    return D3DXVec3Dot(v, v);
}

inline float D3DXVec3Length(const D3DXVECTOR3& v)
{
    return std::sqrt(D3DXVec3LengthSq(v));
}

/// `v` at length 1. The zero vector stays zero.
[[nodiscard]] inline D3DXVECTOR3 D3DXVec3Normalize(const D3DXVECTOR3& v)
{
    const float length = D3DXVec3Length(v);
    return length == 0 ? D3DXVECTOR3{} : v / length;
}

constexpr D3DXVECTOR3 D3DXVec3Lerp(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float t)
{
    return from + (to - from) * t;
}

constexpr D3DXVECTOR3 D3DXVec3Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr D3DXVECTOR3 D3DXVec3Minimize(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

constexpr D3DXVECTOR3 D3DXVec3Maximize(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}
