#pragma once

#include "core/nodes/draw.h"
#include "device/graphics/vertices.h"
#include "ui/widget/properties.h"

#include <array>
#include <span>

// How widgets get from their own space to the screen.

namespace pellmar::widget {

/// The draw node that every widget is. Its priority and its key start at 0.
class node_t : public draw::node_t {
protected:
    node_t() : draw::node_t(0, 0.0f) {}
};

/// `color` made fainter by `alpha` and by the context's opacity.
D3DCOLOR apply_alpha(const draw::context_t& context, D3DCOLOR color, double alpha);

D3DXVECTOR2 transform_point(const draw::context_t& context, D3DXVECTOR2 point);

/// Each coordinate at the nearest whole pixel, halves to even.
D3DXVECTOR2 round_point(D3DXVECTOR2 point);

/// The vertex of a corner, moved by half a pixel so that edges fall between pixels. With `round`
/// it keeps to whole pixels where the context allows.
graphic::tl_vertex_t make_vertex(const draw::context_t& context, D3DXVECTOR2 point, D3DCOLOR color,
                                 bool round = true);

/// Clockwise from the top left.
std::array<D3DXVECTOR2, 4> corners_of(const RECTF& rect);

/// The part of `full` that a gauge shows. It serves for texture coordinates too.
RECTF cut_gauge(const RECTF& full, directional_t direction, double value,
                const range_t<double>& range);

/// The scale and translation of a context, for widgets that lay themselves out in screen pixels.
class placement_t {
public:
    /// True when either has changed. A transform that cannot be split changes nothing.
    bool update(const draw::context_t& context);

    D3DXVECTOR3 scale{1.0f, 1.0f, 1.0f};
    D3DXVECTOR3 translation;
};

} // namespace pellmar::widget
