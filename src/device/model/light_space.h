#pragma once

#include "platform/mesh/bounds.h"

/// How the light sees the world for a shadow map.
struct LightSpace {
    D3DXMATRIX view;
    D3DXMATRIX projection;
};

struct ShadowCamera {
    D3DXVECTOR3 eye;
    D3DXVECTOR3 look_at;
    D3DXMATRIX view_projection;
};

/// Fits the light's view to what the camera sees of a scene, with a perspective warp that gives
/// near things more of the map (light-space perspective shadow mapping). Nothing when none of the
/// scene is in sight or the light has no direction.
std::optional<LightSpace> FitLightSpace(const ShadowCamera& camera,
                                        const platform::BoundingBox& scene,
                                        const D3DXVECTOR3& light_direction);
