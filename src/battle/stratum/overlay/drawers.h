#pragma once

#include "battle/stratum/grid.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "platform/math/color.h"

#include <memory>
#include <vector>

// The nodes that draw the floor's guides. Each guide has two: one inside the scene, which walls
// and units hide, and a faint one on top, which shows the hidden part.

namespace pellmar::stratum {

using drawers_t = std::vector<std::shared_ptr<draw::node_t>>;

/// Polylines or quads in the world, all of the same number of points.
struct shapes_t {
    std::shared_ptr<const std::vector<D3DXVECTOR3>> points;
    std::size_t points_each;
};

/// `width` is in design pixels.
drawers_t add_line_drawers(draw::container_t& draw_nodes, shapes_t lines, D3DCOLOR colour,
                           float width);
drawers_t add_box_drawers(draw::container_t& draw_nodes, advancer::container_t& advance_nodes,
                          shapes_t quads, D3DCOLOR colour);
drawers_t add_frame_drawers(draw::container_t& draw_nodes, const grid_rect_t& area);

} // namespace pellmar::stratum
