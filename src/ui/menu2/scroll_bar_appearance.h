#pragma once

#include "ui/menu2/appearance.h"

#include <vector>

namespace menu2 {

/// A thumb on a track that starts at the origin.
class CScrollBarAppearance : public CAppearance {
public:
    enum Orientation : int { vertical, horizontal };

    CScrollBarAppearance(int orientation, float length) : orientation(orientation), length(length)
    {
    }

    void SetLength(float pixels) { Change(length, pixels); }
    void SetThumbFraction(float fraction) { Change(thumb_fraction, fraction); }
    /// Both keep `value` inside the range.
    void SetRange(int minimum, int maximum);
    void SetValue(int position);

    virtual RECTF GetThumbRect(const STransform& transform) const = 0;
    virtual RECTF GetBarRect(const STransform& transform) const = 0;
    virtual RECTF GetBeforeThumbRect(const STransform& transform) const = 0;
    virtual RECTF GetAfterThumbRect(const STransform& transform) const = 0;

    bool HitThumb(D3DXVECTOR2 point, const STransform& transform) const;
    bool HitBar(D3DXVECTOR2 point, const STransform& transform) const;
    bool HitBeforeThumb(D3DXVECTOR2 point, const STransform& transform) const;
    bool HitAfterThumb(D3DXVECTOR2 point, const STransform& transform) const;

    int orientation;
    float length;
    int range_min = 0;
    int range_max = 100;
    float thumb_fraction = 0.0f; ///< Of `length`.
    int value = 0;

protected:
    float ThumbLength() const { return length * thumb_fraction; }
    /// How far along the thumb starts; 0 when the range is empty.
    float ThumbStart() const;
};

/// The thumb of "frame4". The track is not drawn.
class CStandardScrollBarAppearance : public CScrollBarAppearance {
public:
    /// How far the rectangles reach beyond the bar's line, in halves of the picture.
    struct Anchor {
        float across_before = 0.25f;
        float along_before = 0.25f;
        float across_after = 0.25f;
        float along_after = 0.25f;
    };

    /// `position` moves the picture alone: x across the bar and y along it.
    CStandardScrollBarAppearance(int orientation, float length, D3DXVECTOR2 position,
                                 const Anchor& anchor);

    void Rebuild() override;
    void Draw(const STransform& transform) override;

    RECTF GetThumbRect(const STransform& transform) const override;
    RECTF GetBarRect(const STransform& transform) const override;
    RECTF GetBeforeThumbRect(const STransform& transform) const override;
    RECTF GetAfterThumbRect(const STransform& transform) const override;

    D3DXVECTOR2 position;
    Anchor anchor;

private:
    D3DXVECTOR2 HalfPicture() const;
    float ReachBefore() const { return HalfPicture().y * anchor.along_before; }
    float ReachAfter() const { return HalfPicture().y * anchor.along_after; }
    RECTF Stretch(float from, float to, const STransform& transform) const;

    std::shared_ptr<D3DTexture> texture_;
    std::vector<SQuad> quads_; ///< As for a vertical bar.
};

} // namespace menu2
