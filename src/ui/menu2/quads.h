#pragma once

#include "corex/numbers.h"
#include "platform/math/color.h"
#include "ui/menu2/appearance.h"

#include <span>

// What the appearances build and draw their geometry with.

namespace menu2 {

inline float Snap(float coordinate)
{
    return round_add_half(coordinate);
}

/// A rectangle of that size whose corner is near `origin` and whose edges lie between pixels.
RECTF SnappedRect(D3DXVECTOR2 origin, D3DXVECTOR2 size);

/// The size of a picture in its file; 0 by 0 for none.
D3DXVECTOR2 PictureSize(const std::shared_ptr<D3DTexture>& picture);

/// `colour` with its alpha multiplied by `factor`, which is held to 0..1.
D3DCOLOR Faded(D3DCOLOR colour, float factor);

/// Turns a point a quarter turn, so that what ran down runs right.
inline D3DXVECTOR2 LayDown(D3DXVECTOR2 point)
{
    return {point.y, -point.x};
}

/// Draws up to four quads in one call, each laid down first when `sideways`.
void DrawQuads(std::span<const SQuad> quads, const D3DTexture* texture, const STransform& transform,
               bool sideways = false);

} // namespace menu2
