#include "effect/mesh_holder.h"

#include "corex/files/file_names.h"
#include "device/graphics/guards.h"
#include "device/model/frame.h"
#include "device/model/mesh_container.h"
#include "device/model/object.h"
#include "field/field_map.h"
#include "field/model.h"
#include "platform/mesh/mesh.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

namespace {

/// Truncated and held to a byte.
std::uint32_t to_byte(float value)
{
    return value >= 255 ? 255 : value > 0 ? static_cast<std::uint32_t>(value) : 0;
}

std::uint32_t alpha_byte(float alpha)
{
    return to_byte(alpha * 255);
}

/// Where a container's vertices stand in the model: skinned ones are already posed there.
D3DXMATRIX placement(const D3DObjectFrame& frame, const D3DMeshContainer& container)
{
    return container.skin() ? D3DXMATRIX{} : frame.combined;
}

/// How far up the model a vertex stands.
float height_in_model(const D3DXVECTOR3& position, const D3DXMATRIX& placed)
{
    return D3DXVec3TransformCoord(position, placed).y;
}

/// The lowest and the highest vertex of the whole model, all its parts as they stand.
std::pair<float, float> model_heights(D3DObject& object)
{
    float low = FLT_MAX;
    float high = -FLT_MAX;
    object.ForEachMeshContainer([&](D3DObjectFrame& frame, D3DMeshContainer& container) {
        const D3DXMATRIX placed = placement(frame, container);
        const auto positions = container.source_mesh().vectors(platform::VertexPart::position);
        for (std::uint32_t i = 0; i < positions.size(); ++i) {
            const float y = height_in_model(positions[i], placed);
            low = std::min(low, y);
            high = std::max(high, y);
        }
        return true;
    });
    return {low, high};
}

/// Fades a part of a model from the model's foot to its top: each vertex keeps its colour, its
/// alpha scaled by the curve between the two alphas at its height within the whole model.
void fade_along_height(D3DObjectFrame& frame, D3DMeshContainer& container,
                       std::pair<float, float> heights, float bottom, float top, Easing curve)
{
    const std::vector<D3DCOLOR> base = container.base_colors();
    platform::Mesh& mesh = container.source_mesh();
    const auto positions = mesh.vectors(platform::VertexPart::position);
    const auto colors = mesh.edit_colors();
    const D3DXMATRIX placed = placement(frame, container);
    const auto [low, high] = heights;
    const float height = high > low ? high - low : 1;
    for (std::uint32_t i = 0; i < colors.size() && i < positions.size() && i < base.size(); ++i) {
        const float share = (height_in_model(positions[i], placed) - low) / height;
        const float k = std::clamp(curve(share) * (top - bottom) + bottom, 0.0f, 1.0f);
        colors[i] = with_alpha(base[i], to_byte(static_cast<float>(alpha_of(base[i])) * k));
    }
}

} // namespace

CModel* EffectMeshHolder::model() const
{
    return field_ ? field_->model.get() : nullptr;
}

void EffectMeshHolder::SetAlpha(float alpha)
{
    if (alpha == alpha0_ && alpha0_ == alpha1_)
        return;
    alpha0_ = alpha1_ = alpha;
    gradientCurve_ = nullptr;
    ApplyAlpha();
}

void EffectMeshHolder::SetAlphaGradient(float bottom, float top)
{
    if (bottom == alpha0_ && top == alpha1_)
        return;
    alpha0_ = bottom;
    alpha1_ = top;
    gradientCurve_ = ease_linear;
    ApplyAlpha();
}

void EffectMeshHolder::ApplyAlpha() const
{
    CModel* held = model();
    if (!held || !held->object())
        return;
    const std::pair<float, float> heights =
        gradientCurve_ ? model_heights(*held->object()) : std::pair{0.0f, 0.0f};
    held->object()->ForEachMeshContainer([&](D3DObjectFrame& frame, D3DMeshContainer& container) {
        // A uniform fade goes through the container, which must forget a gradient first.
        container.SetColor(0);
        if (gradientCurve_) {
            container.SetColor(0xFFFFFFFF);
            fade_along_height(frame, container, heights, alpha0_, alpha1_, gradientCurve_);
        } else {
            container.SetAlpha(static_cast<int>(alpha_byte(alpha0_)));
        }
        return true;
    });
}

bool load_effect_model(EffectMeshHolder& holder, std::u16string_view name, int fileRow,
                       bool noCache)
{
    const std::u16string path = CreateFileName(static_cast<file_row>(fileRow), name);
    holder.Release();
    holder.alpha0_ = holder.alpha1_ = 1;
    holder.gradientCurve_ = nullptr;
    if (!noCache)
        if (CFieldMap* cached = CFieldMap::FindByModelName(path))
            holder.field_ = cached->shared_from_this();
    if (!holder.field_)
        holder.field_ = CFieldMap::Create(path, noCache);
    if (!holder.model()) {
        holder.field_.reset();
        return false;
    }
    holder.bounds_ = ComputeBoundingBoxMesh(*holder.model());
    return true;
}

void EffectMeshHolder::DrawUnlit(const D3DXMATRIX& world) const
{
    CModel* shown = model();
    if (!shown)
        return;
    using namespace pellmar::graphic;
    const fvf_guard layout;
    const stream_source_guard vertices;
    const index_buffer_guard indices;
    const material_guard material;
    const device_render_state_guard unlit(D3DRS_LIGHTING, 0);
    shown->SetWorldMatrix(world);
    shown->Advance(0);
    shown->Draw({MaterialBlend::copy, MaterialFlags::opaque | MaterialFlags::trans});
}
