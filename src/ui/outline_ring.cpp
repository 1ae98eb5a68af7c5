#include "ui/outline_ring.h"

#include "corex/numbers.h"
#include "device/font/font.h"
#include "ui/menu2/drawing_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {
namespace {

using offsets_t = std::vector<D3DXVECTOR2>;

/// Small glyphs have thin strokes, and their rings need more ink.
constexpr double small_strength = 1.5;
constexpr std::size_t most_samples = 43;

offsets_t compass_points()
{
    return {{0, -1},          {0, 1},          {-1, 0},         {1, 0},
            {-0.71f, -0.71f}, {0.71f, -0.71f}, {-0.71f, 0.71f}, {0.71f, 0.71f}};
}

/// Adds the corners of an octagon that stands on a side.
offsets_t with_octagon(offsets_t points, float far, float near)
{
    for (const D3DXVECTOR2 corner : {D3DXVECTOR2(far, near), D3DXVECTOR2(near, far)})
        for (const float y : {-corner.y, corner.y})
            for (const float x : {-corner.x, corner.x})
                points.emplace_back(x, y);
    return points;
}

/// Four circles, on which the points thin out toward the outside.
offsets_t concentric_circles()
{
    offsets_t points;
    float arc = 1.3089970f;
    for (float radius = 5.0f / 3; radius <= 4.0f; radius += 2.0f / 3, arc *= 1.1f) {
        const float count = round_half_even_f(2 * D3DX_PI * radius / arc);
        for (int k = 0; k < count; ++k) {
            const float angle = (k - 0.5f) * 2 * D3DX_PI / count;
            points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
    }
    return points;
}

} // namespace

outline_ring_t::outline_ring_t(double strength, offsets_t offsets)
    : offsets_(std::move(offsets)), gain_(strength / std::sqrt(offsets_.size())),
      exponent_(std::pow(offsets_.size(), 0.25))
{
}

const outline_ring_t& outline_ring_t::shadow()
{
    static const outline_ring_t ring(
        1.0, {{-0.75f, -0.75f}, {0.9f, 0.45f}, {0.45f, 0.9f}, {0.9f, 0.9f}, {1.5f, 1.5f}});
    return ring;
}

const outline_ring_t& outline_ring_t::thin_large()
{
    static const outline_ring_t ring(1.0, with_octagon({}, 0.92f, 0.38f));
    return ring;
}

const outline_ring_t& outline_ring_t::thin_small()
{
    static const outline_ring_t ring(small_strength, compass_points());
    return ring;
}

const outline_ring_t& outline_ring_t::thick_large()
{
    static const outline_ring_t ring(1.0, concentric_circles());
    return ring;
}

const outline_ring_t& outline_ring_t::thick_small()
{
    static const outline_ring_t ring(small_strength, with_octagon(compass_points(), 1.61f, 0.665f));
    return ring;
}

int outline_ring_t::sample_alpha(int text_alpha) const
{
    const double falloff = text_alpha < 255 ? std::pow(text_alpha / 255.0, exponent_) : 1.0;
    return std::clamp(real_to_int(text_alpha * falloff * gain_), 0, 255);
}

void outline_ring_t::draw(D3DFont& font, int x, int y, std::u16string_view text,
                          const style_t& style) const
{
    const int alpha = sample_alpha(style.text_alpha);
    if (alpha == 0)
        return;

    std::array<D3DXVECTOR2, most_samples> scaled;
    for (std::size_t i = 0; i < offsets_.size(); ++i)
        scaled.at(i) = offsets_[i] * style.radius;

    const menu2::ScopedValue color(font.color, with_alpha(style.color, alpha));
    const menu2::ScopedValue carried(font.carriedColor, 0);
    const menu2::ScopedValue flags(font.drawFlags, style.flags & ~FontDesc::creation_flags);
    font.Draw(x, y, std::span(scaled).first(offsets_.size()), text);
}

} // namespace ui
