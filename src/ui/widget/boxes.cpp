#include "ui/widget/boxes.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "platform/gfx/line.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellmar::widget {
namespace {

using graphic::tl_vertex_t;

using gradient_corners_t = std::array<D3DXVECTOR2, 6>;
constexpr std::size_t body_corners = 4;

void draw_fan(std::span<const tl_vertex_t> vertices)
{
    const graphic::fvf_guard fvf(tl_vertex_t::fvf);
    const graphic::texture_stage_guard no_texture;
    D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLEFAN, vertices.size() - 2, vertices.data(),
                                     sizeof(tl_vertex_t));
}

void fill(const draw::context_t& context, const RECTF& rect, D3DCOLOR color)
{
    if (alpha_of(color) == 0)
        return;
    std::array<tl_vertex_t, 4> vertices;
    std::ranges::transform(corners_of(rect), vertices.begin(),
                           [&](D3DXVECTOR2 corner) { return make_vertex(context, corner, color); });
    draw_fan(vertices);
}

/// Where a band that starts at one end of an axis meets the body.
float band_end(float first, float last, bool at_first, float band)
{
    if (std::isnan(band))
        return at_first ? last : first;
    return std::max(std::min(at_first ? first + band : last - band, last), first);
}

std::optional<gradient_corners_t> gradient_corners(const RECTF& rect, directional_t edge,
                                                   float band)
{
    const auto [l, t, r, b] = rect;
    const float x = band_end(l, r, edge == directional_t::left, band);
    const float y = band_end(t, b, edge == directional_t::up, band);
    switch (edge) {
    case directional_t::up: return {{{{r, y}, {r, b}, {l, b}, {l, y}, {l, t}, {r, t}}}};
    case directional_t::right: return {{{{x, b}, {l, b}, {l, t}, {x, t}, {r, t}, {r, b}}}};
    case directional_t::down: return {{{{l, y}, {l, t}, {r, t}, {r, y}, {r, b}, {l, b}}}};
    case directional_t::left: return {{{{x, t}, {r, t}, {r, b}, {x, b}, {l, b}, {l, t}}}};
    }
    return std::nullopt;
}

} // namespace

line_segment_t::line_segment_t(D3DXVECTOR2 from, D3DXVECTOR2 to, D3DCOLOR color, float width,
                               double alpha)
    : from(from), to(to)
{
    color_ = color;
    width_ = width;
    alpha_ = alpha;
}

void line_segment_t::draw(const draw::context_t& context)
{
    const D3DCOLOR shown = apply_alpha(context, color(), alpha());
    if (alpha_of(shown) == 0)
        return;
    D3DXVECTOR2 points[] = {transform_point(context, from), transform_point(context, to)};
    if (context.snap)
        std::ranges::transform(points, points, round_point);

    platform::Line line;
    line.SetAntialias(true);
    line.SetWidth(width());
    line.Draw(D3DApp::Device(), points, shown);
}

solid_box_t::solid_box_t(const RECTF& rect, D3DCOLOR color, double alpha)
{
    rect_ = rect;
    color_ = color;
    alpha_ = alpha;
}

void solid_box_t::draw(const draw::context_t& context)
{
    fill(context, rect(), apply_alpha(context, color(), alpha()));
}

solid_gauge_t::solid_gauge_t(const RECTF& rect, directional_t direction, D3DCOLOR color,
                             double alpha)
{
    rect_ = rect;
    dir_ = direction;
    color_ = color;
    alpha_ = alpha;
}

void solid_gauge_t::draw(const draw::context_t& context)
{
    fill(context, cut_gauge(rect(), dir(), value(), range()),
         apply_alpha(context, color(), alpha()));
}

gradation_box_t::gradation_box_t(const RECTF& rect, directional_t edge, D3DCOLOR body_color,
                                 D3DCOLOR edge_color, double alpha, float band)
    : body_color(body_color), edge_color(edge_color), band(band)
{
    rect_ = rect;
    dir_ = edge;
    alpha_ = alpha;
}

void gradation_box_t::prepare(const draw::context_t& /*context*/)
{
    // The edge is set through the content counter; either change lays the corners out anew.
    const bool moved = seen_placement_.catch_up(placement_revision);
    if (!seen_edge_.catch_up(content_revision) && !moved)
        return;
    if (const auto corners = gradient_corners(rect(), dir(), band))
        corners_ = *corners;
}

void gradation_box_t::draw(const draw::context_t& context)
{
    const D3DCOLOR body = apply_alpha(context, body_color, alpha());
    const D3DCOLOR edge = apply_alpha(context, edge_color, alpha());
    if (alpha_of(body | edge) == 0)
        return;

    std::array<tl_vertex_t, 6> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = make_vertex(context, corners_[i], i < body_corners ? body : edge);
    draw_fan(vertices);
}

} // namespace pellmar::widget
