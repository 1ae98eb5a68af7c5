#include "field/model.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/model/skinning.h"
#include "field/subset.h"

#include <algorithm>
#include <optional>

namespace {

using Selection = CModel::Selection;

/// Tests a model's bounding sphere against the holder's camera.
class Sight {
public:
    explicit Sight(const CModel& model) : camera_(*D3DApplication::Get()), farthest_(camera_.farZ)
    {
        const auto& device = D3DApp::Device();
        const D3DXMATRIX placement = model.base_matrix * model.world_matrix();
        const float scale =
            std::max({1.0f, D3DXVec3Length(placement.axis(0)), D3DXVec3Length(placement.axis(1)),
                      D3DXVec3Length(placement.axis(2))});
        centre_ = D3DXVec3TransformCoord(model.extension()->centre, placement);
        radius_ = model.extension()->radius * scale;
        reach_ = radius_ * (std::abs(camera_.viewDirection.y) * 0.5f + 1);
        if (device.GetRenderState(D3DRS_FOGENABLE))
            farthest_ = std::min(farthest_, device.GetRenderStateFloat(D3DRS_FOGEND));
    }

    bool Sees(const D3DXVECTOR3& offset) const
    {
        const D3DXVECTOR3 centre = D3DXVec3Transform(centre_ + offset, camera_.view).xyz();
        if (camera_.nearZ > centre.z + radius_ || centre.z - radius_ > farthest_)
            return false;
        // The margin around the screen is the sphere's size where it is nearest.
        const D3DXVECTOR3 margin = ToClip({reach_, reach_, centre.z - radius_});
        const D3DXVECTOR3 middle = ToClip(centre);
        return std::abs(middle.x) < 1 + std::abs(margin.x) &&
               std::abs(middle.y) < 1 + std::abs(margin.y);
    }

private:
    D3DXVECTOR3 ToClip(D3DXVECTOR3 point) const
    {
        point.z = std::max(camera_.nearZ, std::min(camera_.farZ, point.z));
        return D3DXVec3TransformCoord(point, camera_.projection);
    }

    const D3DApplication& camera_;
    float farthest_;
    D3DXVECTOR3 centre_;
    float radius_;
    float reach_;
};

std::vector<D3DXVECTOR3> visible_copies(const CModel& model)
{
    const Sight sight(model);
    std::vector<D3DXVECTOR3> offsets;
    std::ranges::copy_if(model.copies, std::back_inserter(offsets),
                         [&](const D3DXVECTOR3& offset) { return sight.Sees(offset); });
    return offsets;
}

D3DXMATRIX moved(D3DXMATRIX matrix, const D3DXVECTOR3& offset)
{
    matrix.set_translation(matrix.translation() + offset);
    return matrix;
}

int highest_layer(const CModel& model, MaterialBlend group)
{
    return model.extension() ? model.extension()->highest_layers[static_cast<int>(group)] : -1;
}

/// Calls `draw` with the selection's layer, or with each from 0 to `highest`, up to a failure.
template <class Draw>
HRESULT for_each_layer(Selection selection, int highest, Draw draw)
{
    if (selection.layer != CModel::kAllLayers)
        return draw(selection);
    HRESULT result = S_OK;
    for (selection.layer = 0; SUCCEEDED(result) && selection.layer <= highest; ++selection.layer)
        result = draw(selection);
    return result;
}

template <class Draw>
HRESULT with_hook(CModel& model, const Selection& selection, Draw draw)
{
    model.Pose();
    if (model.draw_hook && model.draw_hook(model, CModel::DrawPhase::before, selection))
        return S_OK;
    const HRESULT result = draw();
    if (model.draw_hook)
        model.draw_hook(model, CModel::DrawPhase::after, selection);
    return result;
}

HRESULT draw_layer(const CModel& model, const Selection& selection,
                   std::span<const D3DXVECTOR3> offsets)
{
    std::vector<D3DXMATRIX> worlds;
    for (SubsetDraw& subset : model.extension()->subsets) {
        if (!subset.matches(selection))
            continue;
        worlds.clear();
        for (const D3DXVECTOR3& offset : offsets)
            worlds.push_back(moved(subset.world_matrix(), offset));
        if (const HRESULT result = subset.Draw(model, worlds); FAILED(result))
            return result;
    }
    return S_OK;
}

struct SortedSubset {
    float depth;
    std::shared_ptr<CModel> model;
    SubsetDraw* subset;
    D3DXMATRIX world;
};

void GatherSubsets(CModel& model, const Selection& selection, std::vector<SortedSubset>& gathered)
{
    if (!model.drawn || highest_layer(model, selection.group) < selection.layer)
        return;
    const std::vector<D3DXVECTOR3> offsets = visible_copies(model);
    model.Pose();
    for (SubsetDraw& subset : model.extension()->subsets) {
        if (!subset.matches(selection))
            continue;
        for (const D3DXVECTOR3& offset : offsets) {
            const D3DXMATRIX world = moved(subset.world_matrix(), offset);
            const D3DXVECTOR3 centre =
                D3DXVec3TransformCoord(subset.box.centre(), world * D3DApplication::Get()->view);
            if (!std::isnan(centre.z))
                gathered.push_back({centre.z, model.shared_from_this(), &subset, world});
        }
    }
}

HRESULT draw_sorted_layer(const Selection& selection)
{
    std::vector<SortedSubset> gathered;
    CModel::ForEach([&](CModel& model) { GatherSubsets(model, selection, gathered); });
    std::ranges::stable_sort(gathered, std::greater{}, &SortedSubset::depth);
    for (const SortedSubset& entry : gathered) {
        const HRESULT result = with_hook(*entry.model, selection, [&] {
            return entry.subset->Draw(*entry.model, {&entry.world, 1});
        });
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

} // namespace

bool CModel::IsVisible(const D3DXVECTOR3& offset) const
{
    return extension() && Sight(*this).Sees(offset);
}

HRESULT CModel::Draw(const Selection& selection)
{
    const int highest = highest_layer(*this, selection.group);
    const std::vector<D3DXVECTOR3> offsets =
        highest < 0 ? std::vector<D3DXVECTOR3>{} : visible_copies(*this);
    if (offsets.empty())
        return S_OK;

    SyncLoaderThreads();
    return with_hook(*this, selection, [&] {
        std::optional<render_state_guard> inside_out;
        if (const auto cull = D3DApp::Device().GetRenderState(D3DRS_CULLMODE);
            mirrored && cull != D3DCULL_NONE)
            inside_out.emplace(D3DRS_CULLMODE, cull == D3DCULL_CW ? D3DCULL_CCW : D3DCULL_CW);
        return for_each_layer(selection, highest, [&](const Selection& layer) {
            return draw_layer(*this, layer, offsets);
        });
    });
}

HRESULT CModel::DrawAll(const Selection& selection)
{
    return for_each_layer(selection, HighestLayer(selection.group), [](const Selection& layer) {
        HRESULT result = S_OK;
        ForEach([&](CModel& model) {
            if (model.drawn && SUCCEEDED(result))
                result = model.Draw(layer);
        });
        return result;
    });
}

HRESULT CModel::DrawSorted(const Selection& selection)
{
    SyncLoaderThreads();
    return for_each_layer(selection, HighestLayer(selection.group), draw_sorted_layer);
}
