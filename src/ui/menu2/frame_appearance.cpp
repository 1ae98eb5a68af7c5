#include "ui/menu2/frame_appearance.h"

#include "corex/app_settings.h"
#include "device/graphics/screen_quad.h"
#include "ui/menu2/bokeh.h"
#include "ui/menu2/drawing_state.h"
#include "ui/menu2/frame_resources.h"
#include "ui/menu2/quads.h"

#include <cmath>

namespace menu2 {
namespace {

/// One axis of a quad: its two edges, and their texture coordinates.
struct Span {
    float from;
    float to;
    float uv_from;
    float uv_to;
};

SQuad cross(const Span& x, const Span& y)
{
    return {{x.from, y.from, x.to, y.to}, {x.uv_from, y.uv_from, x.uv_to, y.uv_to}};
}

/// Across the border before and after the content, showing the two ends of the picture. A side
/// ends on a pixel's edge; a corner is exactly as thick as the border.
std::array<Span, 2> across_border(float content, float thickness, float picture, float scale,
                                  bool corner = false)
{
    const float scaled = thickness * scale;
    const auto starting_at = [&](float start, float uv_from) {
        const float from = Snap(start);
        const float to = corner ? from - kHalfPixel + scaled : Snap(from + scaled) - kHalfPixel;
        return Span{from - kHalfPixel, to, uv_from, uv_from + thickness / picture};
    };
    return {starting_at(-scaled, 0.0f), starting_at(content, 1.0f - thickness / picture)};
}

/// From corner to corner, the picture repeating. Snapping moves the first corner a pixel inward.
Span along_border(float content, float picture)
{
    return {kHalfPixel, Snap(content) - kHalfPixel, 0.0f, content / picture};
}

/// Half a picture is counted in whole pixels.
float corner_size(std::optional<int> own, int from_metrics, float picture)
{
    return own ? *own : from_metrics != 0 ? from_metrics : static_cast<int>(picture) / 2;
}

} // namespace

CFrameAppearance::CFrameAppearance(D3DXVECTOR2 size)
    : size(size), scale(static_cast<float>(AppSettings.display_scale))
{
}

RECTF CFrameAppearance::GetOuterRect(const STransform& transform) const
{
    return transform.Map(RECTF{0.0f, 0.0f, size.x, size.y});
}

CStandardFrameAppearance::CStandardFrameAppearance(D3DXVECTOR2 size) : CFrameAppearance(size)
{
    fill_.texture = GetFrameTexture(FramePicture::fill);
    sides_.texture = GetFrameTexture(FramePicture::sides);
    top_bottom_.texture = GetFrameTexture(FramePicture::top_bottom);
    corners_.texture = GetFrameTexture(FramePicture::corners);
}

float CStandardFrameAppearance::CornerWidth(const Part& part) const
{
    return corner_size(margin_x, GetFrameMetrics().corner_x, PictureSize(part.texture).x);
}

float CStandardFrameAppearance::CornerHeight(const Part& part) const
{
    return corner_size(margin_y, GetFrameMetrics().corner_y, PictureSize(part.texture).y);
}

/// How far the fill reaches beyond each edge of the content.
RECTF CStandardFrameAppearance::FillExtents() const
{
    const float width = CornerWidth(corners_.texture ? corners_ : sides_);
    const float height = CornerHeight(corners_.texture ? corners_ : top_bottom_);
    const RECT& inset = GetFrameMetrics().inset;
    return {(width - inset_left.value_or(inset.left)) * scale - 1,
            (height - inset_top.value_or(inset.top)) * scale - 1,
            (width - inset_right.value_or(inset.right)) * scale,
            (height - inset_bottom.value_or(inset.bottom)) * scale};
}

RECTF CStandardFrameAppearance::GetFillRect(const STransform& transform) const
{
    const RECTF reach = FillExtents();
    return transform.Map(
        RECTF{-reach.left, -reach.top, size.x + reach.right, size.y + reach.bottom});
}

void CStandardFrameAppearance::Rebuild()
{
    for (Part* part : {&fill_, &sides_, &top_bottom_, &corners_})
        part->quads.clear();
    const D3DXVECTOR2 content(round_half_away(size.x), round_half_away(size.y));
    BuildFill(content);
    BuildBorder(content);
}

void CStandardFrameAppearance::BuildFill(D3DXVECTOR2 content)
{
    const RECTF reach = FillExtents();
    const D3DXVECTOR2 extent =
        content + D3DXVECTOR2(reach.left + reach.right, reach.top + reach.bottom);
    if (!fill_.texture || !(extent.x > 0 && extent.y > 0))
        return;
    const D3DXVECTOR2 tile = PictureSize(fill_.texture) * scale;
    fill_.quads.push_back({SnappedRect({-reach.left, -reach.top}, extent),
                           {0.0f, 0.0f, extent.x / tile.x, extent.y / tile.y}});
}

void CStandardFrameAppearance::BuildBorder(D3DXVECTOR2 content)
{
    const auto left_and_right = [&](const Part& part) {
        return across_border(content.x, CornerWidth(part), PictureSize(part.texture).x, scale);
    };
    const auto top_and_bottom = [&](const Part& part) {
        return across_border(content.y, CornerHeight(part), PictureSize(part.texture).y, scale);
    };

    if (sides_.texture && content.y > 0) {
        const Span y = along_border(content.y, PictureSize(sides_.texture).y);
        for (const Span& x : left_and_right(sides_))
            sides_.quads.push_back(cross(x, y));
    }
    if (top_bottom_.texture && content.x > 0) {
        const Span x = along_border(content.x, PictureSize(top_bottom_.texture).x);
        for (const Span& y : top_and_bottom(top_bottom_))
            top_bottom_.quads.push_back(cross(x, y));
    }
    if (corners_.texture) {
        const auto across = across_border(content.x, CornerWidth(corners_),
                                          PictureSize(corners_.texture).x, scale, true);
        for (const Span& y : across_border(content.y, CornerHeight(corners_),
                                           PictureSize(corners_.texture).y, scale, true))
            for (const Span& x : across)
                corners_.quads.push_back(cross(x, y));
    }
}

void CStandardFrameAppearance::Draw(const STransform& transform)
{
    const pellmar::graphic::device_sampler_state_guard tiling[] = {
        {0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP}, {0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP}};
    STransform faded = transform;
    faded.alpha *= opacity;

    if (backdrop_on && !backdrop_off)
        DrawBackdrop(faded);
    DrawQuads(fill_.quads, fill_.texture.get(), faded);

    const FilterState filter(transform.scale * scale == 1.0f ? D3DTEXF_POINT : D3DTEXF_LINEAR);
    for (const Part* part : {&sides_, &top_bottom_, &corners_})
        DrawQuads(part->quads, part->texture.get(), faded);
}

void CStandardFrameAppearance::DrawBackdrop(const STransform& transform)
{
    // Without a fill to lie under, the backdrop is handed an empty box and draws nothing.
    RECT box{};
    if (!fill_.quads.empty() && transform.alpha > 0.0f) {
        const RECTF fill = transform.Map(fill_.quads.front().local);
        box = {real_to_int(std::floor(fill.left)), real_to_int(std::floor(fill.top)),
               real_to_int(std::ceil(fill.right)), real_to_int(std::ceil(fill.bottom))};
    }
    bokeh_t::Attach(backdrop_, box, transform.alpha);
}

} // namespace menu2
