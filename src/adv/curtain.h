#pragma once

#include "platform/gfx/rect_f.h"
#include "platform/math/vector.h"

#include <vector>

// The curtain of a letterboxed story: the black bands beside the picture close in over its edges,
// as a theatre's curtains frame a stage, so that the player sees the stage narrow.

/// How far the bands reach into the picture when the curtain is closed: a share of its height
/// for the bands above and below, of its width for those beside it.
inline constexpr float curtain_depth = 0.1f;

/// The rectangles to fill, in screen pixels, for the picture's rectangle `view` with the
/// letterbox offsets `offset`, the curtain `shown` of the way closed (0 to 1). None on a screen
/// without bands, where the curtain has no place, or while it is open.
std::vector<RECTF> CurtainBands(const RECTF& view, const D3DXVECTOR2& offset, float shown);

/// Fills the bands of the curtain `shown` of the way closed over the story's picture.
void DrawCurtain(float shown);
