#include "device/font/font.h"

#include "device/font/glyph_store.h"
#include "device/font/markup.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/report.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using pellmar::graphic::screen_vertex_t;
using Offsets = std::span<const D3DXVECTOR2>;

constexpr D3DXVECTOR2 kNoOffset[1] = {};

struct Quad {
    RECTF destination;
    RECTF source;
};

/// Cuts a quad to a target of the given size; false when nothing of it is left.
bool clip(Quad& quad, D3DXVECTOR2 target, D3DXVECTOR2 scale)
{
    const RECTF whole = quad.destination;
    if (!(whole.left < target.x && whole.top < target.y && whole.right > 0 && whole.bottom > 0))
        return false;
    const RECTF cut{std::max(whole.left, 0.0f), std::max(whole.top, 0.0f),
                    std::min(whole.right, target.x), std::min(whole.bottom, target.y)};
    if (cut == whole)
        return true;
    quad.destination = cut;
    quad.source.left += (cut.left - whole.left) / scale.x;
    quad.source.top += (cut.top - whole.top) / scale.y;
    quad.source.right -= (whole.right - cut.right) / scale.x;
    quad.source.bottom -= (whole.bottom - cut.bottom) / scale.y;
    return true;
}

RECTF truncated(const RECTF& rect)
{
    return {std::trunc(rect.left), std::trunc(rect.top), std::trunc(rect.right),
            std::trunc(rect.bottom)};
}

void turn_about_centre(std::array<screen_vertex_t, 4>& corners, float angle)
{
    const D3DXVECTOR2 centre{(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[3].y) / 2};
    const D3DXMATRIX turn = D3DXMatrixRotationZ(angle);
    for (screen_vertex_t& corner : corners) {
        const D3DXVECTOR2 turned =
            centre + D3DXVec2TransformCoord(D3DXVECTOR2{corner.x, corner.y} - centre, turn);
        corner.x = turned.x;
        corner.y = turned.y;
    }
}

/// Draws a quad once at each offset, all in one call of the device.
HRESULT draw_copies(const D3DTexture& texture, const Quad& quad, Offsets offsets, D3DCOLOR color,
                    float angle)
{
    static std::vector<screen_vertex_t> vertices;
    static std::vector<std::uint16_t> indices;

    auto corners = MakeScreenQuad(quad.destination, texture.ToTexCoords(quad.source), color,
                                  screen_quad_depth);
    if (angle != 0)
        turn_about_centre(corners, angle);

    vertices.clear();
    indices.clear();
    for (const D3DXVECTOR2& offset : offsets) {
        for (const int corner : {0, 1, 3, 3, 2, 0})
            indices.push_back(vertices.size() + corner);
        for (screen_vertex_t corner : corners) {
            corner.x += offset.x;
            corner.y += offset.y;
            vertices.push_back(corner);
        }
    }

    auto& device = D3DApp::Device();
    D3D_SetTexture(0, &texture);
    device.SetFVF(screen_vertex_t::fvf);
    return device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, vertices.size(), indices.size() / 3,
                                         indices.data(), D3DFMT_INDEX16, vertices.data(),
                                         sizeof(screen_vertex_t));
}

/// The state of one D3DFont::Draw. The present colour lives in the font's `lastColor`.
class Pen {
public:
    Pen(D3DFont& font, D3DXVECTOR2 start, Offsets offsets, D3DXVECTOR2 target)
        : font_(font), offsets_(offsets), target_(target), scale_(font.scaleX, font.scaleY),
          left_(start.x), at_(start)
    {
    }

    HRESULT result() const { return result_; }

    void BreakLine() { at_ = {left_, at_.y + font_.lineHeight() * scale_.y}; }

    void WriteCluster(std::u16string_view cluster)
    {
        const Glyph glyph = font_.shared->FindGlyph(cluster);
        if (glyph.texture && glyph.texture->texture)
            result_ = DrawGlyph(glyph);
        if (glyph.advance > 0)
            at_.x += glyph.advance * scale_.x;
    }

    void ApplyTag(char16_t closer, std::u16string_view content)
    {
        if (closer == kColorTagEnd)
            font_.lastColor =
                Has(D3DFont::kIgnoreColorTags) ? font_.color : ParseColorTag(content, font_.color);
        else if (closer == kIconTagEnd)
            WriteIcon(ParseIconTag(content));
        else
            transform_ = ParseTransformTag(content, font_.height());
    }

private:
    bool Has(std::uint32_t flag) const { return font_.drawFlags & flag; }

    HRESULT DrawGlyph(const Glyph& glyph) const
    {
        const auto [angle, offset] = transform_.value_or(GlyphTransform{});
        const D3DXVECTOR2 corner = at_ + offset;
        Quad quad{{corner.x, corner.y, corner.x + glyph.rect.width() * scale_.x,
                   corner.y + glyph.rect.height() * scale_.y},
                  ToRectF(glyph.rect)};
        if (!clip(quad, target_, scale_))
            return S_OK;

        const bool scaled = scale_ != D3DXVECTOR2{1, 1};
        if (!scaled)
            quad.destination = truncated(quad.destination);
        std::optional<sampler_filter_guard> smooth;
        if (scaled || transform_)
            smooth.emplace(D3DTEXF_LINEAR);

        if (std::ranges::equal(offsets_, kNoOffset))
            return D3DTexture::DrawQuad(glyph.texture, quad.destination, &quad.source,
                                        font_.lastColor, angle);
        return offsets_.empty()
                   ? S_OK
                   : draw_copies(*glyph.texture, quad, offsets_, font_.lastColor, angle);
    }

    D3DCOLOR IconColor() const
    {
        const D3DCOLOR text = font_.lastColor;
        const auto [darkest, lightest] = std::minmax({red_of(text), green_of(text), blue_of(text)});
        const int grey = Has(D3DFont::kGreyIcons) ? (darkest + lightest) / 2 : 0xFF;
        return D3DCOLOR_ARGB(alpha_of(text), grey, grey, grey);
    }

    /// An icon is the largest square that fits in the middle of an em's cell.
    void DrawIcon(int index, D3DXVECTOR2 offset) const
    {
        const int width = font_.emWidth();
        const int height = font_.shared->glyphLineHeight;
        const int side = std::min(width, height);
        const float left = std::floor((width - side) * 0.5f + at_.x + offset.x + 0.5f);
        const float top = std::floor((height - side) * 0.5f + at_.y + offset.y + 0.5f);
        font_.icons().Draw({left, top, left + side * scale_.x, top + side * scale_.y}, index,
                           IconColor());
    }

    void WriteIcon(int index)
    {
        if (!font_.icons().texture)
            return;
        if (!Has(D3DFont::kHideIcons))
            for (const D3DXVECTOR2& offset :
                 Has(D3DFont::kIconsAtEveryOffset) ? offsets_ : kNoOffset)
                DrawIcon(index, offset);
        at_.x += font_.emWidth() * scale_.x;
    }

    D3DFont& font_;
    const Offsets offsets_;
    const D3DXVECTOR2 target_;
    const D3DXVECTOR2 scale_;
    const float left_;
    D3DXVECTOR2 at_;
    std::optional<GlyphTransform> transform_;
    HRESULT result_ = S_OK;
};

} // namespace

HRESULT D3DFont::Draw(int x, int y, std::u16string_view text)
{
    return Draw(x, y, kNoOffset, text);
}

HRESULT D3DFont::Draw(int x, int y, std::span<const D3DXVECTOR2> offsets, std::u16string_view text)
{
    lastColor = carriedColor != 0 ? std::exchange(carriedColor, 0) : color;
    if (text.empty())
        return S_OK;
    if (!D3DApp::GetDevice())
        return LogDeviceFailure("D3DFont::Draw", E_FAIL);

    const auto& surface = *D3DApp::Device().GetRenderTarget();
    const D3DXVECTOR2 target(surface.width(), surface.height());
    const D3DXVECTOR2 start(x, static_cast<float>(y) + shared->baselineOffset);
    if (start.x > target.x || start.y > target.y)
        return S_OK;

    WalkMarkup(text, drawFlags,
               {.cluster = [this](std::u16string_view cluster) { shared->ReadyGlyph(cluster); },
                .lineBreak = [] {}});
    Pen pen(*this, start, offsets, target);
    WalkMarkup(text, drawFlags,
               {.cluster = [&](std::u16string_view cluster) { pen.WriteCluster(cluster); },
                .lineBreak = [&] { pen.BreakLine(); },
                .tag = [&](char16_t closer,
                           std::u16string_view content) { pen.ApplyTag(closer, content); }});
    return LogDeviceFailure("D3DFont::Draw", pen.result());
}
