#pragma once

#include "field/field_settings.h"

namespace support {

/// Draws one frame of the registered field maps as `settings` see them: their lens, camera,
/// lights and fog, under the device states of the 3D scene.
void render_field(const FieldSettings& settings);

} // namespace support
