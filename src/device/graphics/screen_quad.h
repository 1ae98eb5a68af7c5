#pragma once

#include "device/graphics/vertices.h"
#include "platform/basic_types.h"
#include "platform/gfx/rect_f.h"

#include <array>
#include <cstdint>

class D3DTexture;

/// The z of the quads of D3DTexture::DrawQuad and D3D_ColorFill.
extern float screen_quad_depth;

/// Pixel centres lie on integers, so a quad that is to cover pixels exactly
/// starts this much earlier.
inline constexpr float kHalfPixel = 0.5f;

/// A strip (top left, top right, bottom left, bottom right) that covers the
/// pixels of `pixels` and shows the part `uv` of a texture.
std::array<pellmar::graphic::screen_vertex_t, 4>
MakeScreenQuad(const RECTF &pixels, const RECTF &uv, D3DCOLOR colour,
               float z = 0.0f);

/// Draws an untextured quad with the present blend states. The rectangle is
/// taken as it is, without the half-pixel shift; null covers the back buffer.
HRESULT D3D_ColorFill(const RECTF *rect, D3DCOLOR colour);
HRESULT D3D_ColorFillRect(const RECT *rect, D3DCOLOR colour);

/// Binds a texture, or none, and draws four vertices as a strip.
HRESULT D3D_DrawTexturedUP(const D3DTexture *texture, std::uint32_t fvf,
                           const void *vertices, std::uint32_t stride);
