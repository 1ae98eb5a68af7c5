#include "ui/menu2/button_appearance.h"

#include "ui/menu2/frame_resources.h"
#include "ui/menu2/quads.h"

#include <algorithm>

namespace menu2 {
namespace {

struct Arrow {
    FramePicture picture;
    RECTF share; ///< Of the picture.
};

/// By kind.
constexpr Arrow arrows[] = {
    {FramePicture::scroll_bar, {0.5f, 0.5f, 1.0f, 1.0f}},
    {FramePicture::side_buttons, {0.0f, 0.0f, 0.5f, 1.0f}},
    {FramePicture::scroll_bar, {0.0f, 0.5f, 0.5f, 1.0f}},
    {FramePicture::side_buttons, {0.5f, 0.0f, 1.0f, 1.0f}},
};

constexpr D3DXVECTOR2 state_offsets[] = {{0, 0}, {1, 2}, {-1, -2}};

D3DXVECTOR2 size_of(const RECTF& rect)
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

CStandardButtonAppearance::CStandardButtonAppearance(int kind)
{
    if (kind < up || kind > right)
        return;
    const auto& [picture, share] = arrows[kind];
    const std::shared_ptr<D3DTexture> texture = GetFrameTexture(picture);
    if (!texture)
        return;

    // A pixel is left all round, so that filtering picks up nothing of the neighbours.
    const D3DXVECTOR2 whole = PictureSize(texture);
    const RECTF source{whole.x * share.left + 1, whole.y * share.top + 1, whole.x * share.right - 1,
                       whole.y * share.bottom - 1};
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i].SetTexture(texture, source);
        pictures_[i].position = state_offsets[i] - size_of(source) / 2;
    }
}

void CStandardButtonAppearance::Draw(const STransform& transform)
{
    pictures_[std::clamp<int>(state, 0, pictures_.size() - 1)].RebuildAndDraw(transform);
}

RECTF CStandardButtonAppearance::GetRect(const STransform& transform) const
{
    const D3DXVECTOR2 first = pictures_.front().position;
    const D3DXVECTOR2 last = first + size_of(pictures_.front().source);
    return transform.Map(RECTF{first.x, first.y, last.x, last.y});
}

} // namespace menu2
