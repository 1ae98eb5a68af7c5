#include "platform/math/plane.h"

#include <algorithm>
#include <limits>

D3DXPLANE D3DXPlaneFromPoints(const D3DXVECTOR3& p, const D3DXVECTOR3& q, const D3DXVECTOR3& r)
{
    return D3DXPlaneFromPointNormal(p, D3DXVec3Normalize(D3DXVec3Cross(q - p, r - p)));
}

D3DXPLANE D3DXPlaneNormalize(const D3DXPLANE& plane)
{
    const float length = D3DXVec3Length(plane.normal());
    if (length == 0)
        return {};
    return {plane.a / length, plane.b / length, plane.c / length, plane.d / length};
}

std::optional<D3DXVECTOR3> D3DXPlaneIntersectLine(const D3DXPLANE& plane, const D3DXVECTOR3& from,
                                                  const D3DXVECTOR3& to)
{
    const float approach = D3DXVec3Dot(plane.normal(), from - to);
    if (approach == 0)
        return std::nullopt;
    return D3DXVec3Lerp(from, to, D3DXPlaneDotCoord(plane, from) / approach);
}

D3DXMATRIX D3DXMatrixReflect(const D3DXPLANE& plane)
{
    const D3DXPLANE unit = D3DXPlaneNormalize(plane);
    const float coefficients[] = {unit.a, unit.b, unit.c, unit.d};
    D3DXMATRIX m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            m(row, column) -= 2 * coefficients[row] * coefficients[column];
    return m;
}

bool D3DXBoxBoundProbe(const D3DXVECTOR3& low, const D3DXVECTOR3& high, const D3DXVECTOR3& origin,
                       const D3DXVECTOR3& direction)
{
    float enters = 0;
    float leaves = std::numeric_limits<float>::infinity();
    for (const auto axis : {&D3DXVECTOR3::x, &D3DXVECTOR3::y, &D3DXVECTOR3::z}) {
        if (direction.*axis == 0) {
            if (origin.*axis < low.*axis || origin.*axis > high.*axis)
                return false;
            continue;
        }
        const float at_low = (low.*axis - origin.*axis) / direction.*axis;
        const float at_high = (high.*axis - origin.*axis) / direction.*axis;
        enters = std::max(enters, std::min(at_low, at_high));
        leaves = std::min(leaves, std::max(at_low, at_high));
    }
    return enters <= leaves;
}
