#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

#include <optional>

/// A transform of row vectors: `a * b` applies `a` first, and the translation is the last row.
/// The default is the identity.
struct D3DXMATRIX {
    float _11 = 1, _12 = 0, _13 = 0, _14 = 0;
    float _21 = 0, _22 = 1, _23 = 0, _24 = 0;
    float _31 = 0, _32 = 0, _33 = 1, _34 = 0;
    float _41 = 0, _42 = 0, _43 = 0, _44 = 1;

    /// The sixteen elements, row by row.
    float* data() { return reinterpret_cast<float*>(this); }
    const float* data() const { return reinterpret_cast<const float*>(this); }

    /// One element; rows and columns count from 0.
    float& operator()(int row, int column) { return data()[row * 4 + column]; }
    float operator()(int row, int column) const { return data()[row * 4 + column]; }

    /// The first three elements of a row: where the transform takes the x, y or z axis.
    D3DXVECTOR3 axis(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2)}; }

    constexpr D3DXVECTOR3 translation() const { return {_41, _42, _43}; }

    constexpr void set_translation(const D3DXVECTOR3& to)
    {
        _41 = to.x;
        _42 = to.y;
        _43 = to.z;
    }

    D3DXMATRIX operator*(const D3DXMATRIX& then) const;
    D3DXMATRIX& operator*=(const D3DXMATRIX& then) { return *this = *this * then; }

    bool operator==(const D3DXMATRIX&) const = default;
};
static_assert(sizeof(D3DXMATRIX) == 16 * sizeof(float));

constexpr D3DXMATRIX D3DXMatrixIdentity()
{
    return {};
}

constexpr D3DXMATRIX D3DXMatrixTranslation(float x, float y, float z)
{
    return {._41 = x, ._42 = y, ._43 = z};
}

constexpr D3DXMATRIX D3DXMatrixTranslation(const D3DXVECTOR3& by)
{
    return D3DXMatrixTranslation(by.x, by.y, by.z);
}

constexpr D3DXMATRIX D3DXMatrixScaling(float x, float y, float z)
{
    return {._11 = x, ._22 = y, ._33 = z};
}

constexpr D3DXMATRIX D3DXMatrixScaling(const D3DXVECTOR3& by)
{
    return D3DXMatrixScaling(by.x, by.y, by.z);
}

// Angles are radians, clockwise as seen from the tip of the axis.
D3DXMATRIX D3DXMatrixRotationX(float angle);
D3DXMATRIX D3DXMatrixRotationY(float angle);
D3DXMATRIX D3DXMatrixRotationZ(float angle);
D3DXMATRIX D3DXMatrixRotationAxis(const D3DXVECTOR3& axis, float angle);
D3DXMATRIX D3DXMatrixRotationQuaternion(const D3DXQUATERNION& q);

/// Roll about z, then pitch about x, then yaw about y.
D3DXMATRIX D3DXMatrixRotationYawPitchRoll(float yaw, float pitch, float roll);

/// Scale, then rotate, then translate.
D3DXMATRIX D3DXMatrixTransformation(const D3DXVECTOR3& scale, const D3DXQUATERNION& rotation,
                                    const D3DXVECTOR3& translation);

/// The same, with the scaling and the rotation each about a centre of its own.
D3DXMATRIX D3DXMatrixTransformation(const D3DXVECTOR3& scale_centre, const D3DXVECTOR3& scale,
                                    const D3DXVECTOR3& rotation_centre,
                                    const D3DXQUATERNION& rotation, const D3DXVECTOR3& translation);

/// Splits `m` into the three parts of a transformation. When an axis has no length it answers
/// false and leaves `rotation` as it was. The scale is never negative.
bool D3DXMatrixDecompose(D3DXVECTOR3& scale, D3DXQUATERNION& rotation, D3DXVECTOR3& translation,
                         const D3DXMATRIX& m);

[[nodiscard]] D3DXMATRIX D3DXMatrixTranspose(const D3DXMATRIX& m);
float D3DXMatrixDeterminant(const D3DXMATRIX& m);

/// Nothing when `m` is singular.
[[nodiscard]] std::optional<D3DXMATRIX> D3DXMatrixInverse(const D3DXMATRIX& m);

/// `v` as a point, before the division by w.
constexpr D3DXVECTOR4 D3DXVec3Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    return {v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41,
            v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
            v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43,
            v.x * m._14 + v.y * m._24 + v.z * m._34 + m._44};
}

constexpr D3DXVECTOR4 D3DXVec4Transform(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return {v.x * m._11 + v.y * m._21 + v.z * m._31 + v.w * m._41,
            v.x * m._12 + v.y * m._22 + v.z * m._32 + v.w * m._42,
            v.x * m._13 + v.y * m._23 + v.z * m._33 + v.w * m._43,
            v.x * m._14 + v.y * m._24 + v.z * m._34 + v.w * m._44};
}

/// `v` as a point, divided by w.
constexpr D3DXVECTOR3 D3DXVec3TransformCoord(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    const D3DXVECTOR4 point = D3DXVec3Transform(v, m);
    return point.xyz() / point.w;
}

constexpr D3DXVECTOR2 D3DXVec2TransformCoord(const D3DXVECTOR2& v, const D3DXMATRIX& m)
{
    return D3DXVec3TransformCoord({v.x, v.y, 0}, m).xy();
}

/// `v` as a direction: the translation does not apply.
constexpr D3DXVECTOR3 D3DXVec3TransformNormal(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    return D3DXVec4Transform({v, 0}, m).xyz();
}
