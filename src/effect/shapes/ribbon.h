#pragma once

#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <span>

/// One point of a ribbon: where it is, how wide, in what colour, and its texture coordinates.
struct RibbonPoint {
    D3DXVECTOR3 position;
    float halfWidth = 1; ///< In world units.
    D3DCOLOR color = 0xFFFFFFFF;
    float uLeft = 0;
    float uRight = 1;
    float v = 0;
    bool tip = false; ///< Both edges meet at the point.
};

/// Draws a band through the points on the screen, as strips that a point behind the camera
/// breaks. Uses the device's texture and depth test.
void draw_ribbon(std::span<const RibbonPoint> points);
