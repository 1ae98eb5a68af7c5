#pragma once

#include "platform/math/vector.h"

#include <optional>

// Where decorations over the field land on the screen.

namespace pellmar::Interface {

/// A world point in the pixels of the battle's view, with its depth; nothing without a view.
std::optional<D3DXVECTOR3> project_to_screen(const D3DXVECTOR3& world);
/// Whether a projected depth lies strictly between the near and the far plane.
bool in_depth(const D3DXVECTOR3& projected);
/// Whether a projected point lies on the battle's view, its edges included.
bool in_view(const D3DXVECTOR3& projected);
/// Whole pixels to layout units of the 1280 x 720 design screen.
D3DXVECTOR2 layout_of_pixel(float x, float y);
/// The display's pixels to a layout unit.
float layout_scale();

} // namespace pellmar::Interface
