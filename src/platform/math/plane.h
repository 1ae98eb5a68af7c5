#pragma once

#include "platform/math/matrix.h"

#include <optional>

/// The points with a x + b y + c z + d = 0.
struct D3DXPLANE {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;

    constexpr D3DXVECTOR3 normal() const { return {a, b, c}; }

    bool operator==(const D3DXPLANE&) const = default;
};

/// The signed distance of `point`, in lengths of the plane's normal.
constexpr float D3DXPlaneDotCoord(const D3DXPLANE& plane, const D3DXVECTOR3& point)
{
    return D3DXVec3Dot(plane.normal(), point) + plane.d;
}

constexpr D3DXPLANE D3DXPlaneFromPointNormal(const D3DXVECTOR3& point, const D3DXVECTOR3& normal)
{
    return {normal.x, normal.y, normal.z, -D3DXVec3Dot(point, normal)};
}

/// The plane of a triangle; its unit normal faces the side from which the corners run clockwise.
D3DXPLANE D3DXPlaneFromPoints(const D3DXVECTOR3& p, const D3DXVECTOR3& q, const D3DXVECTOR3& r);

/// The same plane with a normal of length 1; all zero when it has no normal.
[[nodiscard]] D3DXPLANE D3DXPlaneNormalize(const D3DXPLANE& plane);

/// Where the endless line through `from` and `to` meets `plane`; nothing when it runs alongside.
std::optional<D3DXVECTOR3> D3DXPlaneIntersectLine(const D3DXPLANE& plane, const D3DXVECTOR3& from,
                                                  const D3DXVECTOR3& to);

/// The mirror image in `plane`.
D3DXMATRIX D3DXMatrixReflect(const D3DXPLANE& plane);

/// Whether the ray from `origin` along `direction` touches the box from `low` to `high`.
bool D3DXBoxBoundProbe(const D3DXVECTOR3& low, const D3DXVECTOR3& high, const D3DXVECTOR3& origin,
                       const D3DXVECTOR3& direction);
