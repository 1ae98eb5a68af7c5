#include "platform/gfx/line.h"

#include "platform/gfx/device.h"
#include "platform/math/projection.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct LineVertex {
    D3DXVECTOR3 position;
    float rhw;
    D3DCOLOR colour;
};

/// A line along a segment, at some distance beside its middle, where the pen has one colour.
struct Rail {
    float offset;
    D3DCOLOR colour;
};

/// An antialiased pen fades out over the pixel that straddles each of its edges.
std::vector<Rail> CrossSection(float width, bool antialias, D3DCOLOR colour)
{
    const float half = std::max(width, 1.0f) / 2;
    if (!antialias)
        return {{-half, colour}, {half, colour}};

    const float strength = std::clamp(width, 0.0f, 1.0f);
    const D3DCOLOR core = with_alpha(colour, static_cast<int>(alpha_of(colour) * strength + 0.5f));
    const D3DCOLOR clear = with_alpha(colour, 0);
    return {{-half - 0.5f, clear}, {-half + 0.5f, core}, {half - 0.5f, core}, {half + 0.5f, clear}};
}

void AddSegment(std::vector<LineVertex>& triangles, const D3DXVECTOR3& from, const D3DXVECTOR3& to,
                const std::vector<Rail>& rails)
{
    const D3DXVECTOR2 along = D3DXVec2Normalize(to.xy() - from.xy());
    const D3DXVECTOR3 across(-along.y, along.x, 0.0f);
    const auto corner = [&](const D3DXVECTOR3& end, const Rail& rail) {
        return LineVertex{end + across * rail.offset, 1.0f, rail.colour};
    };
    for (std::size_t i = 1; i < rails.size(); ++i) {
        const Rail& a = rails[i - 1];
        const Rail& b = rails[i];
        triangles.insert(triangles.end(), {corner(from, a), corner(to, a), corner(from, b),
                                           corner(from, b), corner(to, a), corner(to, b)});
    }
}

/// Cuts a segment in clip space at the near plane; false when nothing is left.
bool ClipToNearPlane(D3DXVECTOR4& from, D3DXVECTOR4& to)
{
    if (from.z < 0.0f && to.z < 0.0f)
        return false;
    if (from.z < 0.0f || to.z < 0.0f) {
        D3DXVECTOR4 crossing = from + (to - from) * (from.z / (from.z - to.z));
        crossing.z = 0.0f;
        (from.z < 0.0f ? from : to) = crossing;
    }
    return from.w > 0.0f && to.w > 0.0f;
}

/// Plain alpha blending of the vertex colour, whatever the device was set up for.
class PenStates {
public:
    explicit PenStates(GraphicsDevice& device)
        : device_(device), layout_(device.GetVertexLayout()), effect_(device.GetEffect()),
          colourOp_(device.GetTextureStageState(0, D3DTSS_COLOROP))
    {
        SwapRenderStates();
        device.SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        device.SetEffect(nullptr);
        device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }

    PenStates(const PenStates&) = delete;
    PenStates& operator=(const PenStates&) = delete;

    ~PenStates()
    {
        SwapRenderStates();
        device_.SetVertexLayout(layout_);
        device_.SetEffect(effect_);
        device_.SetTextureStageState(0, D3DTSS_COLOROP, colourOp_);
    }

private:
    void SwapRenderStates()
    {
        for (auto& [state, value] : renderStates_)
            device_.SetRenderState(state, std::exchange(value, device_.GetRenderState(state)));
    }

    GraphicsDevice& device_;
    VertexLayout layout_;
    const Effect* effect_;
    std::uint32_t colourOp_;
    std::array<std::pair<D3DRENDERSTATETYPE, std::uint32_t>, 10> renderStates_{{
        {D3DRS_ALPHABLENDENABLE, true},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},
        {D3DRS_SEPARATEALPHABLENDENABLE, false},
        {D3DRS_ALPHATESTENABLE, false},
        {D3DRS_CULLMODE, D3DCULL_NONE},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRS_FOGENABLE, false},
        {D3DRS_SPECULARENABLE, false},
    }};
};

HRESULT DrawTriangles(GraphicsDevice& device, const std::vector<LineVertex>& triangles)
{
    const PenStates states(device);
    return device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, triangles.size() / 3, triangles.data(),
                                  sizeof(LineVertex));
}

} // namespace

HRESULT Line::Draw(GraphicsDevice& device, std::span<const D3DXVECTOR2> points,
                   D3DCOLOR colour) const
{
    const std::vector<Rail> rails = CrossSection(width_, antialias_, colour);
    std::vector<LineVertex> triangles;
    for (std::size_t i = 1; i < points.size(); ++i) {
        AddSegment(triangles, {points[i - 1].x, points[i - 1].y, 0.0f},
                   {points[i].x, points[i].y, 0.0f}, rails);
    }
    return DrawTriangles(device, triangles);
}

HRESULT Line::DrawTransform(GraphicsDevice& device, std::span<const D3DXVECTOR3> points,
                            const D3DXMATRIX& transform, D3DCOLOR colour) const
{
    const auto toPixel = [&](const D3DXVECTOR4& clip) {
        return D3DXVec3Project(clip.xyz() / clip.w, device.GetViewport(), D3DXMatrixIdentity());
    };
    const std::vector<Rail> rails = CrossSection(width_, antialias_, colour);
    std::vector<LineVertex> triangles;
    for (std::size_t i = 1; i < points.size(); ++i) {
        D3DXVECTOR4 from = D3DXVec3Transform(points[i - 1], transform);
        D3DXVECTOR4 to = D3DXVec3Transform(points[i], transform);
        if (ClipToNearPlane(from, to))
            AddSegment(triangles, toPixel(from), toPixel(to), rails);
    }
    return DrawTriangles(device, triangles);
}

} // namespace platform
