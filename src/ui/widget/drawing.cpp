#include "ui/widget/drawing.h"

#include "corex/numbers.h"
#include "device/graphics/defaults.h"
#include "device/graphics/screen_quad.h"

#include <algorithm>

namespace pellmar::widget {

D3DCOLOR apply_alpha(const draw::context_t& context, D3DCOLOR color, double alpha)
{
    const double faded = alpha_of(color) * (alpha * context.opacity);
    return with_alpha(color, faded > 0.0 ? real_to_int(std::min(faded, 255.0)) : 0);
}

D3DXVECTOR2 transform_point(const draw::context_t& context, D3DXVECTOR2 point)
{
    if (context.transform == graphic::identity_matrix())
        return point;
    return D3DXVec2TransformCoord(point, *context.transform);
}

D3DXVECTOR2 round_point(D3DXVECTOR2 point)
{
    return {round_half_even_f(point.x), round_half_even_f(point.y)};
}

graphic::tl_vertex_t make_vertex(const draw::context_t& context, D3DXVECTOR2 point, D3DCOLOR color,
                                 bool round)
{
    point = transform_point(context, point);
    if (round && context.snap)
        point = round_point(point);
    return {.x = point.x - kHalfPixel, .y = point.y - kHalfPixel, .colour = color};
}

std::array<D3DXVECTOR2, 4> corners_of(const RECTF& rect)
{
    return {{{rect.left, rect.top},
             {rect.right, rect.top},
             {rect.right, rect.bottom},
             {rect.left, rect.bottom}}};
}

RECTF cut_gauge(const RECTF& full, directional_t direction, double value,
                const range_t<double>& range)
{
    const auto [minimum, maximum] = range;
    const double ratio = maximum == minimum ? 1.0 : (value - minimum) / (maximum - minimum);
    if (ratio <= 0.0)
        return {full.left, full.top, full.left, full.top};
    if (!(ratio < 1.0))
        return full;

    const auto grown = [ratio](float from, float to) {
        return static_cast<float>(from + (to - from) * ratio);
    };
    RECTF cut = full;
    switch (direction) {
    case directional_t::up: cut.top = grown(full.bottom, full.top); break;
    case directional_t::right: cut.right = grown(full.left, full.right); break;
    case directional_t::down: cut.bottom = grown(full.top, full.bottom); break;
    case directional_t::left: cut.left = grown(full.right, full.left); break;
    }
    return cut;
}

bool placement_t::update(const draw::context_t& context)
{
    placement_t now;
    D3DXQUATERNION rotation;
    if (context.transform != graphic::identity_matrix() &&
        !D3DXMatrixDecompose(now.scale, rotation, now.translation, *context.transform))
        return false;
    if (now.scale == scale && now.translation == translation)
        return false;
    *this = now;
    return true;
}

} // namespace pellmar::widget
