#pragma once

#include "platform/math/matrix.h"

/// A turn by `angle` radians about the unit vector `axis`.
struct axis_angle_t {
    D3DXVECTOR3 axis;
    float angle = 0;

    D3DXMATRIX matrix() const { return D3DXMatrixRotationAxis(axis, angle); }
    D3DXQUATERNION quaternion() const { return D3DXQuaternionRotationAxis(axis, angle); }
};

/// The shortest turn from the unit vector `from` to the unit vector `to`. Opposite vectors give a
/// half turn about a fixed perpendicular: -x for the y axis, y for the z axis.
axis_angle_t rotation_between(const D3DXVECTOR3& from, const D3DXVECTOR3& to);

/// The unit vector along the part of `v` that is perpendicular to `unit_axis`. When there is no
/// such part, the y axis and then the z axis stand in for `v`.
D3DXVECTOR3 orthogonalize_to_axis(const D3DXVECTOR3& v, const D3DXVECTOR3& unit_axis);

/// The rotation that turns `direction` into the plane perpendicular to `axis`.
D3DXMATRIX MakePerpendicular(const D3DXVECTOR3& direction, const D3DXVECTOR3& axis);

/// The rotation that turns one forward direction onto another, and then rolls the first's up
/// direction as near as it goes to the other's.
D3DXMATRIX MakePerpendicular(const D3DXVECTOR3& reference_forward, const D3DXVECTOR3& reference_up,
                             const D3DXVECTOR3& target_forward, const D3DXVECTOR3& target_up);

/// (0, 0, `distance`) turned by `pitch` about x and then by `yaw` about y. A camera stands at its
/// target plus the offset of its negated distance.
D3DXVECTOR3 orbit_offset(float yaw, float pitch, float distance);

struct closest_points_t {
    D3DXVECTOR3 on_a; ///< a0 + s (a1 - a0)
    D3DXVECTOR3 on_b; ///< b0 + t (b1 - b0)
    float s = 0;
    float t = 0;
    bool unique = false; ///< False for parallel lines, which have no one closest pair.
};

/// Where the endless lines through a0, a1 and through b0, b1 come closest.
closest_points_t ClosestPointsOfLines(const D3DXVECTOR3& a0, const D3DXVECTOR3& a1,
                                      const D3DXVECTOR3& b0, const D3DXVECTOR3& b1);

/// Whether `point` lies in the triangle or on its edge, seen from above. A triangle without area
/// holds nothing.
bool PointInTriangleXZ(const D3DXVECTOR3& point, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                       const D3DXVECTOR3& c);
