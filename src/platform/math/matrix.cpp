#include "platform/math/matrix.h"

#include <array>
#include <utility>

namespace {

constexpr int order = 4;

/// A matrix beside the identity, reduced until the identity is on the left and the inverse on the
/// right. Doubles keep the far plane of a projection from drowning in rounding.
class elimination_t {
public:
    explicit elimination_t(const D3DXMATRIX& m)
    {
        for (int row = 0; row < order; ++row) {
            for (int column = 0; column < order; ++column)
                rows_[row][column] = m(row, column);
            rows_[row][order + row] = 1;
        }
        for (int column = 0; column < order && determinant_ != 0; ++column)
            clear(column);
    }

    double determinant() const { return determinant_; }

    D3DXMATRIX inverse() const
    {
        D3DXMATRIX m;
        for (int row = 0; row < order; ++row)
            for (int column = 0; column < order; ++column)
                m(row, column) = static_cast<float>(rows_[row][order + column]);
        return m;
    }

private:
    void raise_largest(int column)
    {
        int largest = column;
        for (int row = column + 1; row < order; ++row)
            if (std::abs(rows_[row][column]) > std::abs(rows_[largest][column]))
                largest = row;
        if (largest != column) {
            std::swap(rows_[largest], rows_[column]);
            determinant_ = -determinant_;
        }
    }

    void clear(int column)
    {
        raise_largest(column);
        const double pivot = rows_[column][column];
        determinant_ *= pivot;
        if (pivot == 0)
            return;
        for (double& element : rows_[column])
            element /= pivot;
        for (int row = 0; row < order; ++row) {
            const double factor = row == column ? 0 : rows_[row][column];
            for (int i = 0; i < 2 * order; ++i)
                rows_[row][i] -= factor * rows_[column][i];
        }
    }

    std::array<std::array<double, 2 * order>, order> rows_{};
    double determinant_ = 1;
};

} // namespace

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& then) const
{
    const D3DXVECTOR4 a = D3DXVec4Transform({_11, _12, _13, _14}, then);
    const D3DXVECTOR4 b = D3DXVec4Transform({_21, _22, _23, _24}, then);
    const D3DXVECTOR4 c = D3DXVec4Transform({_31, _32, _33, _34}, then);
    const D3DXVECTOR4 d = D3DXVec4Transform({_41, _42, _43, _44}, then);
    return {a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, c.x, c.y, c.z, c.w, d.x, d.y, d.z, d.w};
}

D3DXMATRIX D3DXMatrixRotationX(float angle)
{
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {._22 = cosine, ._23 = sine, ._32 = -sine, ._33 = cosine};
}

D3DXMATRIX D3DXMatrixRotationY(float angle)
{
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {._11 = cosine, ._13 = -sine, ._31 = sine, ._33 = cosine};
}

D3DXMATRIX D3DXMatrixRotationZ(float angle)
{
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {._11 = cosine, ._12 = sine, ._21 = -sine, ._22 = cosine};
}

D3DXMATRIX D3DXMatrixRotationAxis(const D3DXVECTOR3& axis, float angle)
{
    return D3DXMatrixRotationQuaternion(D3DXQuaternionRotationAxis(axis, angle));
}

D3DXMATRIX D3DXMatrixRotationQuaternion(const D3DXQUATERNION& q)
{
    return {._11 = 1 - 2 * (q.y * q.y + q.z * q.z),
            ._12 = 2 * (q.x * q.y + q.z * q.w),
            ._13 = 2 * (q.x * q.z - q.y * q.w),
            ._21 = 2 * (q.x * q.y - q.z * q.w),
            ._22 = 1 - 2 * (q.x * q.x + q.z * q.z),
            ._23 = 2 * (q.y * q.z + q.x * q.w),
            ._31 = 2 * (q.x * q.z + q.y * q.w),
            ._32 = 2 * (q.y * q.z - q.x * q.w),
            ._33 = 1 - 2 * (q.x * q.x + q.y * q.y)};
}

D3DXMATRIX D3DXMatrixRotationYawPitchRoll(float yaw, float pitch, float roll)
{
    return D3DXMatrixRotationZ(roll) * D3DXMatrixRotationX(pitch) * D3DXMatrixRotationY(yaw);
}

D3DXMATRIX D3DXMatrixTransformation(const D3DXVECTOR3& scale, const D3DXQUATERNION& rotation,
                                    const D3DXVECTOR3& translation)
{
    D3DXMATRIX m = D3DXMatrixScaling(scale) * D3DXMatrixRotationQuaternion(rotation);
    m.set_translation(translation);
    return m;
}

D3DXMATRIX D3DXMatrixTransformation(const D3DXVECTOR3& scale_centre, const D3DXVECTOR3& scale,
                                    const D3DXVECTOR3& rotation_centre,
                                    const D3DXQUATERNION& rotation, const D3DXVECTOR3& translation)
{
    return D3DXMatrixTranslation(-scale_centre) * D3DXMatrixScaling(scale) *
           D3DXMatrixTranslation(scale_centre - rotation_centre) *
           D3DXMatrixRotationQuaternion(rotation) *
           D3DXMatrixTranslation(rotation_centre + translation);
}

bool D3DXMatrixDecompose(D3DXVECTOR3& scale, D3DXQUATERNION& rotation, D3DXVECTOR3& translation,
                         const D3DXMATRIX& m)
{
    translation = m.translation();
    scale = {D3DXVec3Length(m.axis(0)), D3DXVec3Length(m.axis(1)), D3DXVec3Length(m.axis(2))};
    if (scale.x == 0 || scale.y == 0 || scale.z == 0)
        return false;
    rotation =
        D3DXQuaternionRotationMatrix(D3DXMatrixScaling(1 / scale.x, 1 / scale.y, 1 / scale.z) * m);
    return true;
}

D3DXMATRIX D3DXMatrixTranspose(const D3DXMATRIX& m)
{
    return {m._11, m._21, m._31, m._41, m._12, m._22, m._32, m._42,
            m._13, m._23, m._33, m._43, m._14, m._24, m._34, m._44};
}

float D3DXMatrixDeterminant(const D3DXMATRIX& m)
{
    return static_cast<float>(elimination_t(m).determinant());
}

std::optional<D3DXMATRIX> D3DXMatrixInverse(const D3DXMATRIX& m)
{
    const elimination_t elimination(m);
    if (elimination.determinant() == 0 || !std::isfinite(elimination.determinant()))
        return std::nullopt;
    return elimination.inverse();
}
