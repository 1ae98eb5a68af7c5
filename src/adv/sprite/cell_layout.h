#pragma once

// What the screen and the world drawing of a sprite share: which cells a pattern has, how they
// blend, mirror and turn.

#include "adv/sprite/sprite.h"
#include "platform/math/matrix.h"

#include <optional>

namespace sprite_layout {

/// The blend kind that a cell is drawn with: the texture's own when the sprite leaves it to the
/// textures, or when the texture adds or darkens; else the sprite's.
int cell_blend_kind(const SpriteData& data, const SpriteCell& cell, int spriteKind);

/// Sets the device's blend factors for a kind.
void apply_blend_kind(int kind);

/// A cell as a sprite's mirrors place it: the offset of its top left corner in unscaled pixels,
/// and the part of the texture, whose edges are swapped where it is mirrored.
struct placed_cell_t {
    D3DXVECTOR2 offset;
    D3DXVECTOR2 size;
    RECTF source;
};

placed_cell_t place_cell(const SpriteCell& cell, std::uint32_t flags);

bool has_rotation(const SpriteCell& cell);

/// Turns a quad about its centre by the cell's own rotation, as the mirrors have it.
D3DXMATRIX cell_turn(const SpriteCell& cell, std::uint32_t flags, const D3DXVECTOR2& centre);

/// Turns about `centre` by `angle` on the screen.
D3DXMATRIX screen_turn(float angle, const D3DXVECTOR2& centre);

/// The cell's own turn about the middle of `rect`, then the sprite's `angle` about `pivot`.
D3DXMATRIX cell_and_sprite_turn(const SpriteCell& cell, std::uint32_t flags, const RECTF& rect,
                                float angle, const D3DXVECTOR2& pivot);

/// Calls `draw` with each cell of the pattern shown, in table order.
template <class Draw>
void for_each_shown_cell(const SpriteData& data, std::int32_t pattern, Draw draw)
{
    if (pattern < 0)
        return;
    for (const SpriteCell& cell : data.cells)
        if (cell.pattern == pattern && cell.texture < data.textures.size())
            draw(cell);
}

/// The four corners of a rectangle in strip order: top left, top right, bottom left, bottom right.
std::array<D3DXVECTOR2, 4> corners(const RECTF& rect);

} // namespace sprite_layout
