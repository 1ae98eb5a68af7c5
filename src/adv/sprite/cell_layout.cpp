#include "adv/sprite/cell_layout.h"

#include "device/graphics/application.h"

#include <utility>

namespace sprite_layout {

int cell_blend_kind(const SpriteData& data, const SpriteCell& cell, int spriteKind)
{
    const int textureKind = data.textures[cell.texture].blendKind;
    const bool texturesDecide = spriteKind == SpriteBlend::kAny ||
                                textureKind == SpriteBlend::kAdd ||
                                textureKind == SpriteBlend::kDarken;
    return texturesDecide ? textureKind : spriteKind;
}

void apply_blend_kind(int kind)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return;
    std::uint32_t source = D3DBLEND_SRCALPHA;
    std::uint32_t destination = D3DBLEND_INVSRCALPHA;
    switch (kind) {
    case SpriteBlend::kAdd: destination = D3DBLEND_ONE; break;
    case SpriteBlend::kDarken:
        source = D3DBLEND_ZERO;
        destination = D3DBLEND_INVSRCCOLOR;
        break;
    case SpriteBlend::kInvert:
        source = D3DBLEND_ZERO;
        destination = D3DBLEND_INVDESTCOLOR;
        break;
    default: break;
    }
    device->SetRenderState(D3DRS_SRCBLEND, source);
    device->SetRenderState(D3DRS_DESTBLEND, destination);
}

placed_cell_t place_cell(const SpriteCell& cell, std::uint32_t flags)
{
    placed_cell_t placed;
    const auto width = static_cast<float>(cell.source.width());
    const auto height = static_cast<float>(cell.source.height());
    placed.size = {width, height};
    placed.offset = {static_cast<float>(cell.offset.x), static_cast<float>(cell.offset.y)};
    placed.source = ToRectF(cell.source);
    if (flags & SpriteFlags::kMirrorX) {
        std::swap(placed.source.left, placed.source.right);
        placed.offset.x = -(width + placed.offset.x);
    }
    if (flags & SpriteFlags::kMirrorY) {
        std::swap(placed.source.top, placed.source.bottom);
        placed.offset.y = -(height + placed.offset.y);
    }
    return placed;
}

bool has_rotation(const SpriteCell& cell)
{
    return cell.rotation != D3DXVECTOR3{};
}

D3DXMATRIX cell_turn(const SpriteCell& cell, std::uint32_t flags, const D3DXVECTOR2& centre)
{
    const bool mirrorX = flags & SpriteFlags::kMirrorX;
    const bool mirrorY = flags & SpriteFlags::kMirrorY;
    const float yaw = mirrorY ? -cell.rotation.y : cell.rotation.y;
    const float pitch = mirrorX ? cell.rotation.x : -cell.rotation.x;
    const float roll = mirrorX != mirrorY ? cell.rotation.z : -cell.rotation.z;
    const D3DXVECTOR3 at(centre.x, centre.y, 0);
    return D3DXMatrixTranslation(-at) * D3DXMatrixRotationYawPitchRoll(yaw, pitch, roll) *
           D3DXMatrixTranslation(at);
}

D3DXMATRIX screen_turn(float angle, const D3DXVECTOR2& centre)
{
    const D3DXVECTOR3 at(centre.x, centre.y, 0);
    return D3DXMatrixTranslation(-at) * D3DXMatrixRotationZ(angle) * D3DXMatrixTranslation(at);
}

D3DXMATRIX cell_and_sprite_turn(const SpriteCell& cell, std::uint32_t flags, const RECTF& rect,
                                float angle, const D3DXVECTOR2& pivot)
{
    D3DXMATRIX turn = D3DXMatrixIdentity();
    if (has_rotation(cell))
        turn = cell_turn(cell, flags, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    if (angle != 0)
        turn = turn * screen_turn(angle, pivot);
    return turn;
}

std::array<D3DXVECTOR2, 4> corners(const RECTF& rect)
{
    return {{{rect.left, rect.top},
             {rect.right, rect.top},
             {rect.left, rect.bottom},
             {rect.right, rect.bottom}}};
}

} // namespace sprite_layout
