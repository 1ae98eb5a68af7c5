// The vertices of planes, and drawing them.

#include "device/graphics/plane.h"

#include "corex/log.h"
#include "device/graphics/application.h"
#include "device/graphics/report.h"
#include "device/graphics/screen_quad.h"

#include <algorithm>
#include <limits>

using pellmar::graphic::screen_vertex_t;

namespace {

constexpr std::uint32_t kAnyDirty =
    D3DPlane::kTransformDirty | D3DPlane::kColourDirty | D3DPlane::kAlphaDirty;

RECTF BoundsOf(std::span<const D3DPlane::Vertex> vertices)
{
    constexpr float kFar = std::numeric_limits<float>::max();
    RECTF bounds{kFar, kFar, -kFar, -kFar};
    for (const D3DPlane::Vertex& vertex : vertices) {
        bounds = {std::min(bounds.left, vertex.x), std::min(bounds.top, vertex.y),
                  std::max(bounds.right, vertex.x), std::max(bounds.bottom, vertex.y)};
    }
    return bounds;
}

} // namespace

HRESULT D3DPlane::CreateVB(D3DPRIMITIVETYPE type, std::uint32_t vertexFormat, const void* source,
                           std::uint32_t count)
{
    if (vertexFormat != screen_vertex_t::fvf && vertexFormat != Vertex::fvf) {
        ReleaseVB();
        debug_printf(u"%s: invalid fvf format.", "D3DPlane::CreateVB");
        return E_INVALIDARG;
    }
    std::vector<Vertex> copy(count);
    const std::size_t stride = platform::VertexLayout::FromFVF(vertexFormat).size();
    copy_strided_records(copy.data(), source, count, sizeof(Vertex), stride, sizeof(Vertex));

    vertices = std::move(copy);
    primitiveType = type;
    fvf = vertexFormat;
    flags |= kHasVertexBuffer;
    return UpdateVB(true);
}

void D3DPlane::ReleaseVB()
{
    vertices.clear();
    vertexBuffer.reset();
    flags &= ~kHasVertexBuffer;
}

HRESULT D3DPlane::ConvertToTwoTexCoords()
{
    if (vertices.empty())
        return E_FAIL;
    if (fvf == Vertex::fvf)
        return S_OK;
    for (Vertex& vertex : vertices) {
        vertex.u2 = vertex.u;
        vertex.v2 = vertex.v;
    }
    fvf = Vertex::fvf;
    return UpdateVB(true);
}

HRESULT D3DPlane::UpdateVB(bool full)
{
    if (!(flags & kHasVertexBuffer))
        return LogObjectFailure(name, E_FAIL);
    const std::size_t byteSize = vertices.size() * sizeof(Vertex);
    if (!vertexBuffer || vertexBuffer->byteSize() != byteSize) {
        vertexBuffer = std::make_shared<platform::VertexBuffer>(byteSize);
        full = true;
    }

    const D3DXMATRIX transform = Transform();
    const std::span<Vertex> drawn = vertexBuffer->Lock<Vertex>();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (full)
            drawn[i] = vertices[i];
        if (full || (flags & kTransformDirty))
            PlaceVertex(drawn[i], vertices[i], transform);
        if (flags & kColourDirty)
            drawn[i].colour = colour;
        if (flags & kAlphaDirty)
            drawn[i].colour = with_alpha(vertices[i].colour, alpha_of(colour));
    }
    bounds = BoundsOf(drawn);
    flags &= ~kAnyDirty;
    return S_OK;
}

HRESULT D3DPlane::Render(bool applyBlend)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    if (!vertexBuffer || vertices.size() < 3)
        return S_OK;
    if (flags & kAnyDirty)
        UpdateVB(false);

    if (filter != D3DTEXF_NONE) {
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    }
    if (applyBlend) {
        device->SetRenderState(D3DRS_SRCBLEND, sourceBlend);
        device->SetRenderState(D3DRS_DESTBLEND, destinationBlend);
    }
    device->SetStreamSource(vertexBuffer, 0, sizeof(Vertex));
    device->SetFVF(fvf);
    D3D_SetTexture(0, texture.get());

    // A list has a third as many triangles as vertices; counting it as a strip would read past
    // the end of the buffer.
    const std::size_t triangles =
        primitiveType == D3DPT_TRIANGLELIST ? vertices.size() / 3 : vertices.size() - 2;
    return LogObjectFailure(name, device->DrawPrimitive(primitiveType, 0, triangles));
}

D3DXMATRIX D3DPlane::Transform() const
{
    return D3DXMatrixTranslation(-pivot.x, -pivot.y, 0.0f) *
           D3DXMatrixScaling(scale.x, scale.y, 1.0f) * D3DXMatrixRotationZ(angle) *
           D3DXMatrixTranslation(position);
}

void D3DPlane::PlaceVertex(Vertex& drawn, const Vertex& source, const D3DXMATRIX& transform) const
{
    const float shift = flags & kHalfPixelTransform ? kHalfPixel : 0.0f;
    const D3DXVECTOR3 placed =
        D3DXVec3TransformCoord({source.x + shift, source.y + shift, 0.0f}, transform);
    drawn.x = placed.x - shift;
    drawn.y = placed.y - shift;
    drawn.z = std::clamp(placed.z, 0.0f, 1.0f);
}
