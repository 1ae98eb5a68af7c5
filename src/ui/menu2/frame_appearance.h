#pragma once

#include "ui/menu2/appearance.h"

#include <memory>
#include <optional>
#include <vector>

namespace menu2 {

class bokeh_t;

/// A border around a content rectangle whose top left corner is the origin.
class CFrameAppearance : public CAppearance {
public:
    explicit CFrameAppearance(D3DXVECTOR2 size);

    virtual void SetScale(float value) { Change(scale, value); }
    virtual void SetOpacity(float value) { Change(opacity, value); }
    virtual void SetSize(D3DXVECTOR2 value) { Change(size, value); }

    /// The content rectangle.
    virtual RECTF GetOuterRect(const STransform& transform) const;
    /// What the background covers, which reaches under the border.
    virtual RECTF GetFillRect(const STransform& transform) const = 0;

    D3DXVECTOR2 size;
    float scale; ///< Of the border; at first the display scale.
    float opacity = 1.0f;
    bool backdrop_off = false; ///< Set while the frame only lays a mask.
};

/// The nine-slice frame of the pictures "frame0" to "frame3".
class CStandardFrameAppearance : public CFrameAppearance {
public:
    explicit CStandardFrameAppearance(D3DXVECTOR2 size = {});

    void Rebuild() override;
    void Draw(const STransform& transform) override;
    RECTF GetFillRect(const STransform& transform) const override;

    // Each takes the place of its value in "mainFrame".
    std::optional<int> margin_x;
    std::optional<int> margin_y;
    std::optional<int> inset_left;
    std::optional<int> inset_top;
    std::optional<int> inset_right;
    std::optional<int> inset_bottom;

    bool backdrop_on = false; ///< Blurs what lies behind the frame.

private:
    struct Part {
        std::shared_ptr<D3DTexture> texture;
        std::vector<SQuad> quads;
    };

    float CornerWidth(const Part& part) const;
    float CornerHeight(const Part& part) const;
    RECTF FillExtents() const;
    void BuildFill(D3DXVECTOR2 content);
    void BuildBorder(D3DXVECTOR2 content);
    void DrawBackdrop(const STransform& transform);

    Part fill_;
    Part sides_;
    Part top_bottom_;
    Part corners_;
    std::shared_ptr<bokeh_t> backdrop_;
};

} // namespace menu2
