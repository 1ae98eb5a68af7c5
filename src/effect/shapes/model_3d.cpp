#include "effect/shapes/model_3d.h"

#include "corex/random.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "effect/particles/variants.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/random_fraction.h"
#include "effect/tween.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.1415927f;
constexpr std::uint32_t model_fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
static_assert(sizeof(C3DModel::Vertex) == 24);

/// Indices are 16 bits wide.
constexpr std::size_t max_vertices = 65536;

std::uint32_t color_byte(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    return static_cast<std::uint32_t>(clamped * 255 + 0.5f);
}

D3DCOLOR to_color(const D3DXCOLOR& color)
{
    return D3DCOLOR_ARGB(color_byte(color.a), color_byte(color.r), color_byte(color.g),
                         color_byte(color.b));
}

} // namespace

bool C3DModel::Create(int segments, int rings)
{
    vertices_.clear();
    indices_.clear();
    segments_ = rings_ = 0;
    if (refusals > 0) {
        --refusals;
        return false;
    }
    if (segments < 1 || rings < 1)
        return false;
    const std::size_t count = static_cast<std::size_t>(rings + 1) * (segments + 1);
    if (count > max_vertices)
        return false;
    segments_ = segments;
    rings_ = rings;
    vertices_.assign(count, Vertex{{}, color, {}});
    indices_.reserve(static_cast<std::size_t>(rings) * segments * 6);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int e = r * (segments + 1) + s;
            const int f = (r + 1) * (segments + 1) + s;
            for (const int index : {e, e + 1, f, e + 1, f + 1, f})
                indices_.push_back(static_cast<std::uint16_t>(index));
        }
    }
    return true;
}

std::span<C3DModel::Vertex> C3DModel::Ring(int ring)
{
    return std::span(vertices_).subspan(static_cast<std::size_t>(ring) * (segments_ + 1),
                                        segments_ + 1);
}

void C3DModel::PlaceRing(int ring, float radius, float height)
{
    const float v = static_cast<float>(ring) / rings_;
    std::span<Vertex> vertices = Ring(ring);
    for (int s = 0; s <= segments_; ++s) {
        const float u = static_cast<float>(s) / segments_;
        const float angle = u * 2 * pi - pi / 2;
        vertices[s] = {{std::cos(angle) * radius, height, std::sin(angle) * radius}, color, {u, v}};
    }
}

bool C3DModel::BuildCylinder(int segments, float topRadius, float bottomRadius)
{
    if (!Create(segments, 1))
        return false;
    PlaceRing(0, topRadius, 1);
    PlaceRing(1, bottomRadius, 0);
    return true;
}

bool C3DModel::BuildArcBand(int segments, int rings, float startAngle, float endAngle)
{
    if (!Create(segments, rings))
        return false;
    for (int r = 0; r <= rings; ++r) {
        const float latitude = startAngle + pi / 2 + (endAngle - startAngle) * r / rings;
        PlaceRing(r, std::cos(latitude), std::sin(latitude));
    }
    return true;
}

void C3DModel::SetColor(D3DCOLOR all)
{
    color = all;
    for (Vertex& vertex : vertices_)
        vertex.color = all;
}

void C3DModel::SetRingColorsEased(const D3DXCOLOR& first, const D3DXCOLOR& last, Easing curve)
{
    color = to_color(first);
    for (int r = 0; r <= rings_; ++r) {
        const float k = curve(static_cast<double>(r) / rings_);
        const D3DCOLOR ring = to_color(D3DXColorLerp(first, last, k));
        for (Vertex& vertex : Ring(r))
            vertex.color = ring;
    }
}

void C3DModel::SetRingAlphaEased(int first, int last, Easing curve)
{
    for (int r = 0; r <= rings_; ++r) {
        const float k = curve(static_cast<double>(r) / rings_);
        // In single precision, as the curve's value is.
        const double alpha = first + std::trunc(k * static_cast<float>(last - first));
        const auto byte =
            static_cast<std::uint32_t>(std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 255.0));
        for (Vertex& vertex : Ring(r))
            vertex.color = with_alpha(vertex.color, byte);
    }
}

void C3DModel::Shatter(const Shards& shards) const
{
    if (vertices_.empty())
        return;
    std::vector<Vertex> placed(vertices_.begin(), vertices_.end());
    D3DXVECTOR3 centre{};
    for (Vertex& vertex : placed) {
        vertex.position = D3DXVec3TransformCoord(vertex.position, shards.positionMatrix);
        vertex.uv = D3DXVec2TransformCoord(vertex.uv, shards.uvMatrix);
        centre += vertex.position;
    }
    centre /= static_cast<float>(placed.size());

    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::array<const Vertex*, 3> corners = {
            &placed[indices_[i]], &placed[indices_[i + 1]], &placed[indices_[i + 2]]};
        const D3DXVECTOR3 middle =
            (corners[0]->position + corners[1]->position + corners[2]->position) / 3;
        const double life = (0.7 + 0.6 * random_fraction()) * shards.life;
        auto shard = std::make_unique<CTriangle>(
            CBillboardInit{middle, {1, 1}, {0, 0}, 0, 0xFFFFFFFF, whole_texture}, shards.layer,
            life);
        shard->axis = random_direction();
        for (std::size_t k = 0; k < corners.size(); ++k)
            shard->corners[k] = {corners[k]->position - middle, corners[k]->color, corners[k]->uv};
        shard->texture = shards.texture;
        shard->tweens.position = {tween_offset<D3DXVECTOR3>, ease_sqrt,
                                  D3DXVec3Normalize(middle - centre) *
                                      ((0.7f + 0.6f * random_fraction()) * shards.speed)};
        shard->tweens.rotation = {tween_offset<float>, ease_linear,
                                  2 * pi * random_fraction() - pi};
        shard->tweens.alpha = {tween_fade, ease_linear, 0.0f, 0.7f};
        CVertexMgr::AddPrimitive(std::move(shard));
    }
}

void C3DModel::DrawBuffers() const
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device || indices_.empty())
        return;
    const pellmar::graphic::device_render_state_guard lighting(D3DRS_LIGHTING, 0);
    const pellmar::graphic::fvf_guard fvf(model_fvf);
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0,
                                   static_cast<std::uint32_t>(vertices_.size()),
                                   static_cast<std::uint32_t>(indices_.size() / 3), indices_.data(),
                                   D3DFMT_INDEX16, vertices_.data(), sizeof(Vertex));
}
