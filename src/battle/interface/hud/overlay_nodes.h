#pragma once

#include "battle/interface/types.h"

// Where the HUD's nodes find a point of the field on the 1280 x 720 layout. They enter the frame
// core with `core_t::add`, which owns those that remove themselves until they call `suicide`.

namespace pellmar::Interface {

/// The layout point at which a point of the field shows, in the battle's view; NaN without one.
D3DXVECTOR2 layout_point_of(const D3DXVECTOR3& world);
/// The same for the middle of a cell on the ground. A cell without a value gives NaN.
D3DXVECTOR2 layout_point_of(horizontal_t cell);
/// The other way: a layout point in screen pixels.
D3DXVECTOR2 pixels_of_layout(D3DXVECTOR2 point);
/// Screen pixels in a layout unit.
float display_scale();

} // namespace pellmar::Interface
