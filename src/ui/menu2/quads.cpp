#include "ui/menu2/quads.h"

#include "device/graphics/application.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"
#include "ui/widget/drawing.h"

#include <algorithm>

namespace menu2 {
namespace {

using pellmar::graphic::screen_vertex_t;
using pellmar::widget::corners_of;

constexpr std::size_t most_quads = 4;
constexpr std::uint16_t quad_indices[most_quads * 6] = {
    0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8, 12, 13, 14, 14, 15, 12,
};

} // namespace

RECTF SnappedRect(D3DXVECTOR2 origin, D3DXVECTOR2 size)
{
    const float left = Snap(origin.x);
    const float top = Snap(origin.y);
    return {left - kHalfPixel, top - kHalfPixel, Snap(left + size.x) - kHalfPixel,
            Snap(top + size.y) - kHalfPixel};
}

D3DXVECTOR2 PictureSize(const std::shared_ptr<D3DTexture>& picture)
{
    return picture ? D3DXVECTOR2(picture->sourceWidth, picture->sourceHeight) : D3DXVECTOR2();
}

D3DCOLOR Faded(D3DCOLOR colour, float factor)
{
    return with_alpha(colour, real_to_int(Snap(alpha_of(colour) * std::clamp(factor, 0.0f, 1.0f))));
}

void DrawQuads(std::span<const SQuad> quads, const D3DTexture* texture, const STransform& transform,
               bool sideways)
{
    if (quads.empty() || !texture || !texture->texture || !(transform.alpha > 0.0f))
        return;

    const D3DCOLOR colour = Faded(0xFFFFFFFF, transform.alpha);
    std::array<screen_vertex_t, most_quads * 4> vertices;
    std::size_t count = 0;
    for (const SQuad& quad : quads) {
        const auto corners = corners_of(quad.local);
        const auto uvs = corners_of(quad.uv);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const D3DXVECTOR2 at = transform.Map(sideways ? LayDown(corners[i]) : corners[i]);
            vertices.at(count++) = {{.x = at.x, .y = at.y, .colour = colour}, uvs[i].x, uvs[i].y};
        }
    }

    platform::GraphicsDevice& device = D3DApp::Device();
    D3D_SetTexture(0, texture);
    device.SetFVF(screen_vertex_t::fvf);
    device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, count, count / 2, quad_indices,
                                  D3DFMT_INDEX16, vertices.data(), sizeof(screen_vertex_t));
}

} // namespace menu2
