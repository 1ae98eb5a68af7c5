#pragma once

#include "battle/interface/types.h"
#include "core/core.h"

// What the HUD's self-contained nodes share: how they enter the frame core, and where a point of
// the field lies on the 1280 x 720 layout.

namespace pellmar::Interface {

/// Enters a node, from its constructor, in each of the core's lists that it is fit for. The core
/// then owns it until it calls `suicide`.
template <class Node>
void enter_core(core::core_t& core, const std::shared_ptr<Node>& self)
{
    core.add(self);
}

/// The layout point at which a point of the field shows, in the battle's view; NaN without one.
D3DXVECTOR2 layout_point_of(const D3DXVECTOR3& world);
/// The same for the middle of a cell on the ground. A cell without a value gives NaN.
D3DXVECTOR2 layout_point_of(horizontal_t cell);
/// The other way: a layout point in screen pixels.
D3DXVECTOR2 pixels_of_layout(D3DXVECTOR2 point);
/// Screen pixels to a layout unit.
float display_scale();

} // namespace pellmar::Interface
