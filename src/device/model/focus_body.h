#pragma once

#include "platform/mesh/bounds.h"

/// The corners of all that can throw a shadow into sight: the view's frustum cut to the scene, and
/// drawn out towards the light as far as the scene goes. Corners repeat. None when nothing of the
/// scene is in sight.
std::vector<D3DXVECTOR3> BuildFocusBody(const D3DXMATRIX& view_projection,
                                        const platform::BoundingBox& scene,
                                        const D3DXVECTOR3& light_direction);
