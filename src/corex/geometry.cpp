#include "corex/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float negligible = 1e-6f;
constexpr D3DXVECTOR3 x_axis{1, 0, 0};
constexpr D3DXVECTOR3 y_axis{0, 1, 0};
constexpr D3DXVECTOR3 z_axis{0, 0, 1};

D3DXVECTOR3 fixed_perpendicular(const D3DXVECTOR3& v)
{
    for (const D3DXVECTOR3& axis : {D3DXVec3Cross(z_axis, v), D3DXVec3Cross(v, x_axis)}) {
        if (D3DXVec3LengthSq(axis) >= negligible)
            return D3DXVec3Normalize(axis);
    }
    return y_axis;
}

} // namespace

axis_angle_t rotation_between(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
    const D3DXVECTOR3 cross = D3DXVec3Cross(from, to);
    axis_angle_t turn{fixed_perpendicular(from), 0};
    if (D3DXVec3LengthSq(cross) >= negligible)
        turn = {D3DXVec3Normalize(cross), std::asin(std::min(D3DXVec3Length(cross), 1.0f))};
    if (D3DXVec3Dot(from, to) < 0)
        turn.angle = D3DX_PI - turn.angle;
    return turn;
}

D3DXVECTOR3 orthogonalize_to_axis(const D3DXVECTOR3& v, const D3DXVECTOR3& unit_axis)
{
    D3DXVECTOR3 rest;
    for (const D3DXVECTOR3& candidate : {v, y_axis, z_axis}) {
        rest = candidate - unit_axis * D3DXVec3Dot(candidate, unit_axis);
        if (D3DXVec3Length(rest) >= negligible)
            break;
    }
    return D3DXVec3Normalize(rest);
}

D3DXMATRIX MakePerpendicular(const D3DXVECTOR3& direction, const D3DXVECTOR3& axis)
{
    const D3DXVECTOR3 from = D3DXVec3Normalize(direction);
    return rotation_between(from, orthogonalize_to_axis(from, D3DXVec3Normalize(axis))).matrix();
}

D3DXMATRIX MakePerpendicular(const D3DXVECTOR3& reference_forward, const D3DXVECTOR3& reference_up,
                             const D3DXVECTOR3& target_forward, const D3DXVECTOR3& target_up)
{
    const D3DXVECTOR3 forward = D3DXVec3Normalize(target_forward);
    const D3DXMATRIX aim = rotation_between(D3DXVec3Normalize(reference_forward), forward).matrix();

    // The roll is about the forward direction even when the two ups are opposite.
    const D3DXVECTOR3 up =
        orthogonalize_to_axis(D3DXVec3TransformNormal(reference_up, aim), forward);
    const D3DXVECTOR3 wanted_up = orthogonalize_to_axis(target_up, forward);
    const float roll =
        std::atan2(D3DXVec3Dot(D3DXVec3Cross(up, wanted_up), forward), D3DXVec3Dot(up, wanted_up));
    return aim * D3DXMatrixRotationAxis(forward, roll);
}

D3DXVECTOR3 orbit_offset(float yaw, float pitch, float distance)
{
    const float level = distance * std::cos(pitch);
    return {level * std::sin(yaw), -distance * std::sin(pitch), level * std::cos(yaw)};
}

closest_points_t ClosestPointsOfLines(const D3DXVECTOR3& a0, const D3DXVECTOR3& a1,
                                      const D3DXVECTOR3& b0, const D3DXVECTOR3& b1)
{
    const D3DXVECTOR3 along_a = a1 - a0;
    const D3DXVECTOR3 along_b = b1 - b0;
    const D3DXVECTOR3 apart = a0 - b0;
    const float aa = D3DXVec3LengthSq(along_a);
    const float bb = D3DXVec3LengthSq(along_b);
    const float ab = D3DXVec3Dot(along_a, along_b);
    const float a_apart = D3DXVec3Dot(along_a, apart);
    const float b_apart = D3DXVec3Dot(along_b, apart);
    const float determinant = aa * bb - ab * ab;

    const bool unique = std::abs(determinant) > std::numeric_limits<float>::min();
    const float s = unique ? (ab * b_apart - bb * a_apart) / determinant : a_apart / aa;
    const float t = unique ? (aa * b_apart - ab * a_apart) / determinant : b_apart / bb;
    return {a0 + along_a * s, b0 + along_b * t, s, t, unique};
}

bool PointInTriangleXZ(const D3DXVECTOR3& point, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                       const D3DXVECTOR3& c)
{
    const D3DXVECTOR3 to_b = b - a;
    const D3DXVECTOR3 to_c = c - a;
    const D3DXVECTOR3 to_point = point - a;
    const float determinant = to_b.x * to_c.z - to_c.x * to_b.z;
    const float u = (to_point.x * to_c.z - to_c.x * to_point.z) / determinant;
    const float v = (to_point.x * to_b.z - to_b.x * to_point.z) / -determinant;
    return u >= 0 && v >= 0 && u + v <= 1;
}
