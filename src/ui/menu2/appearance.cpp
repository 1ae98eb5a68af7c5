#include "ui/menu2/appearance.h"

#include "device/graphics/texture.h"
#include "ui/menu2/quads.h"

#include <utility>

namespace menu2 {

RECTF STransform::Map(const RECTF& local) const
{
    const D3DXVECTOR2 first = Map(D3DXVECTOR2(local.left, local.top));
    const D3DXVECTOR2 last = Map(D3DXVECTOR2(local.right, local.bottom));
    return {first.x, first.y, last.x, last.y};
}

void CAppearance::RebuildIfDirty()
{
    if (std::exchange(dirty, false))
        Rebuild();
}

void CAppearance::RebuildAndDraw(const STransform& transform)
{
    RebuildIfDirty();
    Draw(transform);
}

bool CImageAppearance::SetTexture(std::shared_ptr<D3DTexture> picture, std::optional<RECTF> part)
{
    if (!picture) {
        source = {};
        return false;
    }
    const D3DXVECTOR2 size = PictureSize(picture);
    source = part.value_or(RECTF{0.0f, 0.0f, size.x, size.y});
    texture = std::move(picture);
    dirty = true;
    return true;
}

void CImageAppearance::Rebuild()
{
    if (!texture)
        return;
    quad_.local = SnappedRect(position, {source.right - source.left, source.bottom - source.top});
    quad_.uv = texture->ToTexCoords(source);
}

void CImageAppearance::Draw(const STransform& transform)
{
    DrawQuads({&quad_, 1}, texture.get(), transform);
}

} // namespace menu2
