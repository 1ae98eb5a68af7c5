#pragma once

#include "platform/math/matrix.h"

#include <cstdint>

// Cameras, and the way from the world to pixels and back. Clip depth runs from 0 to 1.

/// The rectangle of the render target that clip space maps to, and its range of depths.
struct D3DVIEWPORT9 {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    float MinZ = 0;
    float MaxZ = 1;

    bool operator==(const D3DVIEWPORT9&) const = default;
};

D3DXMATRIX D3DXMatrixLookAtLH(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& up);

/// `aspect` is width over height.
D3DXMATRIX D3DXMatrixPerspectiveFovLH(float fov_y, float aspect, float near_z, float far_z);

D3DXMATRIX D3DXMatrixOrthoOffCenterLH(float left, float right, float bottom, float top,
                                      float near_z, float far_z);

/// The pixel and depth of `point`. `to_clip` is world * view * projection.
D3DXVECTOR3 D3DXVec3Project(const D3DXVECTOR3& point, const D3DVIEWPORT9& viewport,
                            const D3DXMATRIX& to_clip);

/// The point that `D3DXVec3Project` takes to `pixel`. A singular `to_clip` counts as the identity.
D3DXVECTOR3 D3DXVec3Unproject(const D3DXVECTOR3& pixel, const D3DVIEWPORT9& viewport,
                              const D3DXMATRIX& to_clip);
