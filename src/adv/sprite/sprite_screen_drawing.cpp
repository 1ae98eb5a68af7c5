// Drawing a sprite in the pixels of the screen.

#include "adv/sprite/cell_layout.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

using namespace sprite_layout;

namespace {

constexpr RECT kNothingDrawn{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};

/// The mip filter of one cell: none, unless mip maps are on and the sprite is filtered.
std::uint32_t mip_filter(std::uint32_t filter, std::uint32_t flags)
{
    if (AppSettings.MipMap == 0 || filter <= D3DTEXF_POINT)
        return D3DTEXF_NONE;
    return flags & SpriteFlags::kNearestMip ? D3DTEXF_POINT : D3DTEXF_LINEAR;
}

/// A coordinate as a whole pixel, cut toward zero; one far off the screen stops at the range's end.
int whole_pixel(float value)
{
    constexpr float kFarthest = 2147483520.0f; // the largest float below 2^31
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
}

void extend(RECT& bounds, const RECTF& rect)
{
    bounds.left = std::min(bounds.left, whole_pixel(std::min(rect.left, rect.right)));
    bounds.right = std::max(bounds.right, whole_pixel(std::max(rect.left, rect.right)));
    bounds.top = std::min(bounds.top, whole_pixel(std::min(rect.top, rect.bottom)));
    bounds.bottom = std::max(bounds.bottom, whole_pixel(std::max(rect.top, rect.bottom)));
}

/// Draws a cell that turns, as a strip of its own.
void draw_turned(const D3DTexture* texture, const RECTF& destination, const RECTF& source,
                 D3DCOLOR colour, float z, const D3DXMATRIX& turn)
{
    const RECTF uv = texture ? texture->ToTexCoords(source) : RECTF{0, 0, 1, 1};
    auto quad = MakeScreenQuad(destination, uv, colour, z);
    // The corners turn where they are meant to be, and then take the half pixel that the blit of
    // an unturned cell takes too. Left on the corners themselves, every pixel would sample the
    // edge between two texels, so that a turned cell shows a seam of its neighbour on the sheet,
    // and a sprite whose turn passes through 0 would jump by half a pixel.
    for (auto& vertex : quad) {
        const D3DXVECTOR3 corner(vertex.x + kHalfPixel, vertex.y + kHalfPixel, 0);
        const D3DXVECTOR3 turned = D3DXVec3TransformCoord(corner, turn);
        vertex.x = turned.x - kHalfPixel;
        vertex.y = turned.y - kHalfPixel;
    }
    D3D_DrawTexturedUP(texture, pellmar::graphic::screen_vertex_t::fvf, quad.data(),
                       sizeof(quad[0]));
}

} // namespace

template <class Visit>
void ISprite::for_each_screen_cell(Visit&& visit) const
{
    const bool exact = flags & SpriteFlags::kExact;
    const auto whole = [exact](float value) { return exact ? value : std::trunc(value); };
    const float x = whole(position.x);
    const float y = whole(position.y);
    for_each_shown_cell(*data, pattern, [&](const SpriteCell& cell) {
        const placed_cell_t placed = place_cell(cell, flags);
        const RECTF destination{x + whole(placed.offset.x * scale.x),
                                y + whole(placed.offset.y * scale.y),
                                x + whole((placed.offset.x + placed.size.x) * scale.x),
                                y + whole((placed.offset.y + placed.size.y) * scale.y)};
        visit(cell, placed, destination);
    });
}

void ISprite::DrawScreen(bool setBlend)
{
    bounds = kNothingDrawn;
    drawn = true;
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!data || !device)
        return;

    const bool exact = flags & SpriteFlags::kExact;
    const auto whole = [exact](float value) { return exact ? value : std::trunc(value); };
    const float z = flags & SpriteFlags::kUseDepth ? position.z : 0.0f;
    const float x = whole(position.x);
    const float y = whole(position.y);
    std::optional<D3DXVECTOR2> pivot;

    for_each_screen_cell([&](const SpriteCell& cell, const placed_cell_t& placed,
                             const RECTF& destination) {
        if (setBlend)
            apply_blend_kind(cell_blend_kind(*data, cell, blendKind));

        if (filter != 0) {
            device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
            device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        }
        const pellmar::graphic::device_sampler_state_guard mip(0, D3DSAMP_MIPFILTER,
                                                               mip_filter(filter, flags));
        if (rotation != 0 && !pivot) {
            const bool mirrorY = flags & SpriteFlags::kMirrorY;
            const float lift = pivotHeight * scale.y;
            pivot = {x, std::isnan(pivotHeight) ? (destination.top + destination.bottom) / 2
                                                : (mirrorY ? y + lift : y - lift)};
        }

        const D3DTexture* texture = data->textures[cell.texture].picture.get();
        if (onScreenCell)
            onScreenCell(destination,
                         texture ? texture->ToTexCoords(placed.source) : RECTF{0, 0, 1, 1});
        if (rotation != 0 || has_rotation(cell)) {
            draw_turned(texture, destination, placed.source, color, z,
                        cell_and_sprite_turn(cell, flags, destination, rotation,
                                             pivot.value_or(D3DXVECTOR2{})));
        } else {
            const float depth = std::exchange(screen_quad_depth, z);
            D3DTexture::DrawQuad(texture, destination, &placed.source, color);
            screen_quad_depth = depth;
        }
        extend(bounds, destination);
    });
}

RECTF ISprite::ScreenExtent() const
{
    std::optional<RECTF> extent;
    if (data)
        for_each_screen_cell([&](const SpriteCell&, const placed_cell_t&, const RECTF& at) {
            const RECTF cell{std::min(at.left, at.right), std::min(at.top, at.bottom),
                             std::max(at.left, at.right), std::max(at.top, at.bottom)};
            extent = extent ? RECTF{std::min(extent->left, cell.left),
                                    std::min(extent->top, cell.top),
                                    std::max(extent->right, cell.right),
                                    std::max(extent->bottom, cell.bottom)}
                            : cell;
        });
    return extent.value_or(RECTF{});
}

bool ISprite::NeedsFiltering() const
{
    return rotation != 0 || scale.x != 1 || scale.y != 1 || position.x != std::floor(position.x) ||
           position.y != std::floor(position.y);
}
