#include "ui/menu2/scroll_bar_appearance.h"

#include "ui/menu2/frame_resources.h"
#include "ui/menu2/quads.h"

#include <algorithm>
#include <cmath>

namespace menu2 {
namespace {

constexpr D3DXVECTOR2 size_without_picture{16.0f, 16.0f};

// The top left quarter of the picture holds the two caps, the top right one the body.
constexpr RECTF leading_cap_uv{0.0f, 0.0f, 0.5f, 0.25f};
constexpr RECTF trailing_cap_uv{0.0f, 0.25f, 0.5f, 0.5f};

} // namespace

void CScrollBarAppearance::SetRange(int minimum, int maximum)
{
    Change(range_min, minimum);
    Change(range_max, maximum);
    SetValue(value);
}

void CScrollBarAppearance::SetValue(int position)
{
    Change(value, std::max(range_min, std::min(position, range_max)));
}

float CScrollBarAppearance::ThumbStart() const
{
    if (range_max == range_min)
        return 0.0f;
    const float first = range_min;
    return (value - first) * (length - ThumbLength()) / (range_max - first);
}

bool CScrollBarAppearance::HitThumb(D3DXVECTOR2 point, const STransform& transform) const
{
    return Contains(GetThumbRect(transform), point);
}

bool CScrollBarAppearance::HitBar(D3DXVECTOR2 point, const STransform& transform) const
{
    return Contains(GetBarRect(transform), point);
}

bool CScrollBarAppearance::HitBeforeThumb(D3DXVECTOR2 point, const STransform& transform) const
{
    return Contains(GetBeforeThumbRect(transform), point);
}

bool CScrollBarAppearance::HitAfterThumb(D3DXVECTOR2 point, const STransform& transform) const
{
    return Contains(GetAfterThumbRect(transform), point);
}

CStandardScrollBarAppearance::CStandardScrollBarAppearance(int orientation, float length,
                                                           D3DXVECTOR2 position,
                                                           const Anchor& anchor)
    : CScrollBarAppearance(orientation, length), position(position), anchor(anchor),
      texture_(GetFrameTexture(FramePicture::scroll_bar))
{
}

D3DXVECTOR2 CStandardScrollBarAppearance::HalfPicture() const
{
    return (texture_ ? PictureSize(texture_) : size_without_picture) / 2;
}

void CStandardScrollBarAppearance::Rebuild()
{
    quads_.clear();
    if (!texture_)
        return;

    const D3DXVECTOR2 half = HalfPicture();
    const auto add = [&](float offset, float extent, const RECTF& uv) {
        const D3DXVECTOR2 corner = position + D3DXVECTOR2(-std::trunc(half.x / 2), offset);
        quads_.push_back({SnappedRect(corner, {half.x, extent}), uv});
    };
    const float start = ThumbStart();
    const float body = Snap(ThumbLength());
    const float cap = half.y / 2;
    if (body > 0) {
        const float row = 1.0f / PictureSize(texture_).y;
        const float rows = std::min(std::trunc(half.y - 2.5f), body) + 1;
        add(start, body, {0.5f, row, 1.0f, row + rows * row});
    }
    add(start - cap, cap, leading_cap_uv);
    add(start + body, cap, trailing_cap_uv);
}

void CStandardScrollBarAppearance::Draw(const STransform& transform)
{
    DrawQuads(quads_, texture_.get(), transform, orientation == horizontal);
}

/// The screen rectangle of a stretch of the bar.
RECTF CStandardScrollBarAppearance::Stretch(float from, float to, const STransform& transform) const
{
    const auto map = [&](D3DXVECTOR2 point) {
        return transform.Map(orientation == horizontal ? LayDown(point) : point);
    };
    const D3DXVECTOR2 a = map({-HalfPicture().x * anchor.across_before, from});
    const D3DXVECTOR2 b = map({HalfPicture().x * anchor.across_after, to});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RECTF CStandardScrollBarAppearance::GetThumbRect(const STransform& transform) const
{
    return Stretch(ThumbStart() - ReachBefore(), ThumbStart() + ThumbLength() + ReachAfter(),
                   transform);
}

RECTF CStandardScrollBarAppearance::GetBarRect(const STransform& transform) const
{
    return Stretch(-ReachBefore(), length + ReachAfter(), transform);
}

RECTF CStandardScrollBarAppearance::GetBeforeThumbRect(const STransform& transform) const
{
    return Stretch(-ReachBefore(), ThumbStart() - ReachBefore(), transform);
}

RECTF CStandardScrollBarAppearance::GetAfterThumbRect(const STransform& transform) const
{
    return Stretch(ThumbStart() + ThumbLength() + ReachAfter(), length + ReachAfter(), transform);
}

} // namespace menu2
