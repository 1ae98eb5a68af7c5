#include "device/graphics/screen_quad.h"

#include "device/graphics/application.h"
#include "device/graphics/report.h"
#include "device/graphics/texture.h"

using pellmar::graphic::screen_vertex_t;
using pellmar::graphic::tl_vertex_t;

float screen_quad_depth = 0.0f;

namespace {

constexpr RECTF kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

/// The rectangle that vertices must span to cover exactly these pixels.
RECTF CoveringPixels(const RECTF& pixels)
{
    return {pixels.left - kHalfPixel, pixels.top - kHalfPixel, pixels.right - kHalfPixel,
            pixels.bottom - kHalfPixel};
}

void TurnAboutCentre(std::span<screen_vertex_t> vertices, const RECTF& rect, float angle)
{
    const D3DXVECTOR3 centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, 0.0f);
    const D3DXMATRIX turn =
        D3DXMatrixTranslation(-centre) * D3DXMatrixRotationZ(angle) * D3DXMatrixTranslation(centre);
    for (screen_vertex_t& vertex : vertices) {
        const D3DXVECTOR2 turned = D3DXVec2TransformCoord({vertex.x, vertex.y}, turn);
        vertex.x = turned.x;
        vertex.y = turned.y;
    }
}

HRESULT DrawStrip(const D3DTexture* texture, std::uint32_t fvf, const void* vertices,
                  std::uint32_t stride)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    if (const HRESULT result = D3D_SetTexture(0, texture); FAILED(result))
        return result;
    device->SetFVF(fvf);
    return device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, stride);
}

} // namespace

std::array<screen_vertex_t, 4> MakeScreenQuad(const RECTF& pixels, const RECTF& uv, D3DCOLOR colour,
                                              float z)
{
    const RECTF edges = CoveringPixels(pixels);
    return {{
        {{edges.left, edges.top, z, 1.0f, colour}, uv.left, uv.top},
        {{edges.right, edges.top, z, 1.0f, colour}, uv.right, uv.top},
        {{edges.left, edges.bottom, z, 1.0f, colour}, uv.left, uv.bottom},
        {{edges.right, edges.bottom, z, 1.0f, colour}, uv.right, uv.bottom},
    }};
}

HRESULT D3D_ColorFill(const RECTF* rect, D3DCOLOR colour)
{
    const platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    const RECTF edges = rect ? *rect : CoveringPixels(ToRectF(device->GetBackBuffer()->bounds()));
    const tl_vertex_t strip[] = {
        {edges.left, edges.top, screen_quad_depth, 1.0f, colour},
        {edges.right, edges.top, screen_quad_depth, 1.0f, colour},
        {edges.left, edges.bottom, screen_quad_depth, 1.0f, colour},
        {edges.right, edges.bottom, screen_quad_depth, 1.0f, colour},
    };
    return LogDeviceFailure("D3D_ColorFill",
                            DrawStrip(nullptr, tl_vertex_t::fvf, strip, sizeof(tl_vertex_t)));
}

HRESULT D3D_ColorFillRect(const RECT* rect, D3DCOLOR colour)
{
    if (!rect)
        return D3D_ColorFill(nullptr, colour);
    const RECTF edges = ToRectF(*rect);
    return D3D_ColorFill(&edges, colour);
}

HRESULT D3D_DrawTexturedUP(const D3DTexture* texture, std::uint32_t fvf, const void* vertices,
                           std::uint32_t stride)
{
    return LogObjectFailure(texture ? texture->name : std::u16string_view(),
                            DrawStrip(texture, fvf, vertices, stride));
}

HRESULT D3DTexture::DrawQuad(const D3DTexture* texture, const RECTF& destination,
                             const RECTF* source, D3DCOLOR colour, float angle)
{
    const RECTF uv = texture && source ? texture->ToTexCoords(*source) : kWholeTexture;
    auto quad = MakeScreenQuad(destination, uv, colour, screen_quad_depth);
    if (angle != 0.0f)
        TurnAboutCentre(quad, destination, angle);
    return D3D_DrawTexturedUP(texture, screen_vertex_t::fvf, quad.data(), sizeof(screen_vertex_t));
}

HRESULT D3DTexture::DrawRect(const D3DTexture* texture, const RECT& destination, const RECT* source,
                             D3DCOLOR colour, float angle)
{
    const RECTF part = source ? ToRectF(*source) : RECTF();
    return DrawQuad(texture, ToRectF(destination), source ? &part : nullptr, colour, angle);
}

RECTF D3DTexture::ToTexCoords(const RECTF& source) const
{
    if (textureWidth == 0 || textureHeight == 0)
        return kWholeTexture;
    const auto along = [](float pixel, std::uint32_t used, std::uint32_t inFile,
                          std::uint32_t onDevice) {
        const bool reduced = used != inFile && inFile != 0;
        return (reduced ? pixel * used / inFile : pixel) / onDevice;
    };
    return {along(source.left, usedWidth, sourceWidth, textureWidth),
            along(source.top, usedHeight, sourceHeight, textureHeight),
            along(source.right, usedWidth, sourceWidth, textureWidth),
            along(source.bottom, usedHeight, sourceHeight, textureHeight)};
}
