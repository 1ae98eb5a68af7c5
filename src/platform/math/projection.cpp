#include "platform/math/projection.h"

D3DXMATRIX D3DXMatrixLookAtLH(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& up)
{
    const D3DXVECTOR3 ahead = D3DXVec3Normalize(at - eye);
    const D3DXVECTOR3 right = D3DXVec3Normalize(D3DXVec3Cross(up, ahead));
    const D3DXVECTOR3 above = D3DXVec3Cross(ahead, right);
    const D3DXMATRIX turn{right.x, above.x, ahead.x, 0, right.y, above.y, ahead.y, 0,
                          right.z, above.z, ahead.z, 0, 0,       0,       0,       1};
    return D3DXMatrixTranslation(-eye) * turn;
}

D3DXMATRIX D3DXMatrixPerspectiveFovLH(float fov_y, float aspect, float near_z, float far_z)
{
    const float zoom = 1 / std::tan(fov_y / 2);
    const float depth = far_z / (far_z - near_z);
    return {._11 = zoom / aspect,
            ._22 = zoom,
            ._33 = depth,
            ._34 = 1,
            ._43 = -near_z * depth,
            ._44 = 0};
}

D3DXMATRIX D3DXMatrixOrthoOffCenterLH(float left, float right, float bottom, float top,
                                      float near_z, float far_z)
{
    return {._11 = 2 / (right - left),
            ._22 = 2 / (top - bottom),
            ._33 = 1 / (far_z - near_z),
            ._41 = (left + right) / (left - right),
            ._42 = (bottom + top) / (bottom - top),
            ._43 = near_z / (near_z - far_z)};
}

D3DXVECTOR3 D3DXVec3Project(const D3DXVECTOR3& point, const D3DVIEWPORT9& viewport,
                            const D3DXMATRIX& to_clip)
{
    const D3DXVECTOR3 clip = D3DXVec3TransformCoord(point, to_clip);
    return {viewport.X + (1 + clip.x) * viewport.Width / 2,
            viewport.Y + (1 - clip.y) * viewport.Height / 2,
            viewport.MinZ + clip.z * (viewport.MaxZ - viewport.MinZ)};
}

D3DXVECTOR3 D3DXVec3Unproject(const D3DXVECTOR3& pixel, const D3DVIEWPORT9& viewport,
                              const D3DXMATRIX& to_clip)
{
    const D3DXVECTOR3 clip{2 * (pixel.x - viewport.X) / viewport.Width - 1,
                           1 - 2 * (pixel.y - viewport.Y) / viewport.Height,
                           (pixel.z - viewport.MinZ) / (viewport.MaxZ - viewport.MinZ)};
    return D3DXVec3TransformCoord(clip, D3DXMatrixInverse(to_clip).value_or(D3DXMATRIX{}));
}
