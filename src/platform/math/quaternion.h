#pragma once

#include "platform/math/vector.h"

struct D3DXMATRIX;

/// A rotation. The default is no rotation.
struct D3DXQUATERNION {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    bool operator==(const D3DXQUATERNION&) const = default;
};

constexpr float D3DXQuaternionDot(const D3DXQUATERNION& a, const D3DXQUATERNION& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// The opposite rotation of a unit quaternion.
constexpr D3DXQUATERNION D3DXQuaternionConjugate(const D3DXQUATERNION& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

/// `q` at length 1. The zero quaternion stays zero.
[[nodiscard]] D3DXQUATERNION D3DXQuaternionNormalize(const D3DXQUATERNION& q);

/// The rotation `first` followed by the rotation `second`.
D3DXQUATERNION D3DXQuaternionMultiply(const D3DXQUATERNION& first, const D3DXQUATERNION& second);

/// The turn by `angle` about `axis`, which need not have length 1.
D3DXQUATERNION D3DXQuaternionRotationAxis(const D3DXVECTOR3& axis, float angle);

/// Roll about z, then pitch about x, then yaw about y.
D3DXQUATERNION D3DXQuaternionRotationYawPitchRoll(float yaw, float pitch, float roll);

/// The rotation of a matrix that does nothing but rotate.
D3DXQUATERNION D3DXQuaternionRotationMatrix(const D3DXMATRIX& m);

/// The rotation a fraction `t` of the shorter way from `from` to `to`.
D3DXQUATERNION D3DXQuaternionSlerp(const D3DXQUATERNION& from, const D3DXQUATERNION& to, float t);
