#include "platform/math/quaternion.h"

#include "platform/math/matrix.h"

namespace {

D3DXQUATERNION scaled(const D3DXQUATERNION& q, float k)
{
    return {q.x * k, q.y * k, q.z * k, q.w * k};
}

D3DXQUATERNION sum(const D3DXQUATERNION& a, const D3DXQUATERNION& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

} // namespace

D3DXQUATERNION D3DXQuaternionNormalize(const D3DXQUATERNION& q)
{
    const float length = std::sqrt(D3DXQuaternionDot(q, q));
    return length == 0 ? q : scaled(q, 1 / length);
}

D3DXQUATERNION D3DXQuaternionMultiply(const D3DXQUATERNION& first, const D3DXQUATERNION& second)
{
    const D3DXVECTOR3 a{first.x, first.y, first.z};
    const D3DXVECTOR3 b{second.x, second.y, second.z};
    const D3DXVECTOR3 v = a * second.w + b * first.w + D3DXVec3Cross(b, a);
    return {v.x, v.y, v.z, first.w * second.w - D3DXVec3Dot(a, b)};
}

D3DXQUATERNION D3DXQuaternionRotationAxis(const D3DXVECTOR3& axis, float angle)
{
    const D3DXVECTOR3 v = D3DXVec3Normalize(axis) * std::sin(angle / 2);
    return {v.x, v.y, v.z, std::cos(angle / 2)};
}

D3DXQUATERNION D3DXQuaternionRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const D3DXQUATERNION tilt = D3DXQuaternionMultiply(
        D3DXQuaternionRotationAxis({0, 0, 1}, roll), D3DXQuaternionRotationAxis({1, 0, 0}, pitch));
    return D3DXQuaternionMultiply(tilt, D3DXQuaternionRotationAxis({0, 1, 0}, yaw));
}

D3DXQUATERNION D3DXQuaternionRotationMatrix(const D3DXMATRIX& m)
{
    // Each case is the rotation times four times one of its components; the largest component
    // loses the least precision.
    const float trace = m._11 + m._22 + m._33;
    if (trace > 0)
        return D3DXQuaternionNormalize({m._23 - m._32, m._31 - m._13, m._12 - m._21, 1 + trace});
    if (m._11 >= m._22 && m._11 >= m._33)
        return D3DXQuaternionNormalize(
            {1 + 2 * m._11 - trace, m._12 + m._21, m._13 + m._31, m._23 - m._32});
    if (m._22 >= m._33)
        return D3DXQuaternionNormalize(
            {m._12 + m._21, 1 + 2 * m._22 - trace, m._23 + m._32, m._31 - m._13});
    return D3DXQuaternionNormalize(
        {m._13 + m._31, m._23 + m._32, 1 + 2 * m._33 - trace, m._12 - m._21});
}

D3DXQUATERNION D3DXQuaternionSlerp(const D3DXQUATERNION& from, const D3DXQUATERNION& to, float t)
{
    constexpr float nearly_parallel = 0.9995f;

    const float cosine = D3DXQuaternionDot(from, to);
    const D3DXQUATERNION near_to = cosine < 0 ? scaled(to, -1) : to;
    if (std::abs(cosine) > nearly_parallel)
        return D3DXQuaternionNormalize(sum(scaled(from, 1 - t), scaled(near_to, t)));

    const float angle = std::acos(std::abs(cosine));
    const D3DXQUATERNION blend =
        sum(scaled(from, std::sin((1 - t) * angle)), scaled(near_to, std::sin(t * angle)));
    return scaled(blend, 1 / std::sin(angle));
}
