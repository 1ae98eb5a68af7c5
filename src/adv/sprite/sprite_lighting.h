#pragma once

#include "platform/math/vector.h"

namespace platform {
class GraphicsDevice;
}

namespace sprite_lighting {

/// The normal that a lit picture at `position` is drawn with, so that the device's lights shine on
/// it as they would on a surface turned between them and the camera: the strongest light counts
/// most. Without a light it faces the camera.
D3DXVECTOR3 lit_normal(const platform::GraphicsDevice& device, const D3DXVECTOR3& position,
                       const D3DXVECTOR3& eye);

} // namespace sprite_lighting
