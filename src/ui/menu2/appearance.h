#pragma once

#include "platform/gfx/rect_f.h"
#include "platform/math/vector.h"
#include "ui/menu2/serial.h"

#include <cstdint>
#include <memory>
#include <optional>

class D3DTexture;

namespace menu2 {

/// Where, how large and how opaque an appearance is drawn.
struct STransform {
    float x = 0.0f;
    float y = 0.0f;
    float scale = 1.0f;
    float alpha = 1.0f;

    D3DXVECTOR2 Map(D3DXVECTOR2 local) const { return {local.x * scale + x, local.y * scale + y}; }
    RECTF Map(const RECTF& local) const;

    bool operator==(const STransform&) const = default;
};

/// The left and top edges belong to the rectangle, the other two do not.
inline bool Contains(const RECTF& rect, D3DXVECTOR2 point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

/// The look of a part of a menu. It has no place of its own, and draws inside a `DrawingState`.
class CAppearance : public CSerial {
public:
    virtual ~CAppearance() = default;

    /// Makes the geometry anew from the parameters.
    virtual void Rebuild() = 0;
    virtual void Draw(const STransform& transform) = 0;

    void RebuildIfDirty();
    void RebuildAndDraw(const STransform& transform);

    bool dirty = true; ///< Set it after writing a parameter directly.

protected:
    /// What every setter does.
    template <class T>
    void Change(T& parameter, const T& value)
    {
        dirty = dirty || parameter != value;
        parameter = value;
    }
};

/// A rectangle of an appearance, with its edges between pixels, and what it shows of a texture.
struct SQuad {
    RECTF local;
    RECTF uv;
};

/// One rectangle cut from a picture.
class CImageAppearance : public CAppearance {
public:
    /// Without `part`, all of the picture. A null picture keeps the old one, shows nothing of it
    /// after the next rebuild, and gives false.
    bool SetTexture(std::shared_ptr<D3DTexture> picture, std::optional<RECTF> part = {});

    void Rebuild() override;
    void Draw(const STransform& transform) override;

    std::shared_ptr<D3DTexture> texture;
    RECTF source;         ///< In pixels of the picture.
    D3DXVECTOR2 position; ///< Of the top left corner.

private:
    SQuad quad_;
};

} // namespace menu2
