#pragma once

#include "platform/basic_types.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

#include <span>

namespace platform {

class GraphicsDevice;

/// A pen for polylines of any width, blended over the target. It holds nothing
/// on the device, so a reset does not concern it. Drawing obeys the depth,
/// stencil and scissor states and leaves every state as it was.
class Line {
public:
    void SetWidth(float pixels) { width_ = pixels; }
    float GetWidth() const { return width_; }
    void SetAntialias(bool antialias) { antialias_ = antialias; }
    bool GetAntialias() const { return antialias_; }

    /// Joins points given in pixels of the target, whose centres lie on integers.
    HRESULT Draw(GraphicsDevice& device, std::span<const D3DXVECTOR2> points,
                 D3DCOLOR colour) const;

    /// Joins points that `transform` takes to clip space, keeping their depth.
    HRESULT DrawTransform(GraphicsDevice& device, std::span<const D3DXVECTOR3> points,
                          const D3DXMATRIX& transform, D3DCOLOR colour) const;

private:
    float width_ = 1.0f;
    bool antialias_ = false;
};

} // namespace platform
