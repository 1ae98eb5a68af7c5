#include "field/model.h"
#include "field/drawn_models.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/model/skinning.h"
#include "field/subset.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

using Selection = CModel::Selection;

/// Tests a model's bounding sphere against the holder's camera.
class Sight {
public:
    explicit Sight(const CModel& model)
        : camera_(*D3DApplication::Get()), farthest_(camera_.farZ),
          viewport_(D3DApp::Device().GetViewport()),
          screen_width_(static_cast<float>(camera_.presentParameters.BackBufferWidth)),
          screen_height_(static_cast<float>(camera_.presentParameters.BackBufferHeight))
    {
        const auto& device = D3DApp::Device();
        const D3DXMATRIX placement = model.base_matrix * model.world_matrix();
        // The sphere grows with the placement's largest axis: a model drawn at twice its size
        // would otherwise vanish while half of it still stands on the screen, or be dropped as
        // behind the camera while its front reaches past it.
        const float scale =
            std::max({1.0f, D3DXVec3Length(placement.axis(0)), D3DXVec3Length(placement.axis(1)),
                      D3DXVec3Length(placement.axis(2))});
        centre_ = D3DXVec3TransformCoord(model.extension()->centre, placement);
        radius_ = model.extension()->radius * scale;
        reach_ = radius_ * (std::abs(camera_.viewDirection.y) * 0.5f + 1);
        if (device.GetRenderState(D3DRS_FOGENABLE))
            farthest_ = std::min(farthest_, device.GetRenderStateFloat(D3DRS_FOGEND));
    }

    /// All that `Sees` depends on.
    std::array<float, 46> Look() const
    {
        static_assert(sizeof(D3DXMATRIX) == 16 * sizeof(float));
        std::array<float, 46> look{};
        std::memcpy(look.data(), &camera_.view, sizeof(D3DXMATRIX));
        std::memcpy(look.data() + 16, &camera_.projection, sizeof(D3DXMATRIX));
        auto next = look.begin() + 32;
        for (const float value :
             {camera_.nearZ, camera_.farZ, farthest_, centre_.x, centre_.y, centre_.z, radius_,
              reach_, static_cast<float>(viewport_.X), static_cast<float>(viewport_.Y),
              static_cast<float>(viewport_.Width), static_cast<float>(viewport_.Height),
              screen_width_, screen_height_})
            *next++ = value;
        return look;
    }

    bool Sees(const D3DXVECTOR3& offset) const
    {
        // Written out, and the depth first: a floor's pieces have thousands of copies, and most
        // lie behind the camera or beyond the fog.
        const D3DXMATRIX& view = camera_.view;
        const D3DXVECTOR3 at{centre_.x + offset.x, centre_.y + offset.y, centre_.z + offset.z};
        const float depth = at.x * view._13 + at.y * view._23 + at.z * view._33 + view._43;
        if (camera_.nearZ > depth + radius_ || depth - radius_ > farthest_)
            return false;
        const D3DXVECTOR3 centre{at.x * view._11 + at.y * view._21 + at.z * view._31 + view._41,
                                 at.x * view._12 + at.y * view._22 + at.z * view._32 + view._42,
                                 depth};
        // The sphere's size where it is nearest, put on the screen as a point: the screen
        // counts as that much wider and higher on each side.
        const D3DXVECTOR3 reach = ToScreen({reach_, -reach_, centre.z - radius_});
        const D3DXVECTOR3 middle = ToScreen(centre);
        return -reach.x < middle.x && middle.x < screen_width_ + reach.x && -reach.y < middle.y &&
               middle.y < screen_height_ + reach.y;
    }

private:
    /// A point of the view space on the viewport, by the projection alone.
    D3DXVECTOR3 ToScreen(D3DXVECTOR3 point) const
    {
        point.z = std::max(camera_.nearZ, std::min(camera_.farZ, point.z));
        const D3DXVECTOR3 clip = D3DXVec3TransformCoord(point, camera_.projection);
        return {viewport_.X + (1 + clip.x) * viewport_.Width * 0.5f,
                viewport_.Y + (1 - clip.y) * viewport_.Height * 0.5f, clip.z};
    }

    const D3DApplication& camera_;
    float farthest_;
    D3DVIEWPORT9 viewport_;
    float screen_width_;
    float screen_height_;
    D3DXVECTOR3 centre_;
    float radius_;
    float reach_;
};

/// Whether two runs of floats hold the same bits, so that a NaN equals itself.
template <class Range>
bool same_bits(const Range& a, const Range& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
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
    worlds.reserve(offsets.size());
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
    if (!model.drawn || model.copies.empty() ||
        highest_layer(model, selection.group) < selection.layer)
        return;
    const std::vector<D3DXVECTOR3>& offsets = model.VisibleCopies();
    model.Pose();
    for (SubsetDraw& subset : model.extension()->subsets) {
        if (!subset.matches(selection))
            continue;
        for (const D3DXVECTOR3& offset : offsets) {
            const D3DXMATRIX world = moved(subset.world_matrix(), offset);
            const D3DXVECTOR3 centre =
                D3DXVec3TransformCoord(subset.box.centre(), world * D3DApplication::Get()->view);
            // A depth that is no number has no place in the order, and would upset the sort.
            if (!std::isnan(centre.z))
                gathered.push_back({centre.z, model.shared_from_this(), &subset, world});
        }
    }
}

HRESULT draw_sorted_layer(const Selection& selection)
{
    std::vector<SortedSubset> gathered;
    ForEachDrawnModel([&](CModel& model) { GatherSubsets(model, selection, gathered); });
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

const std::vector<D3DXVECTOR3>& CModel::VisibleCopies() const
{
    const Sight sight(*this);
    const std::array<float, 46> look = sight.Look();
    for (std::size_t which = 0; which < seen_.size(); ++which) {
        const SeenCopies& seen = seen_[which];
        if (seen.known && same_bits(seen.look, look) && same_bits(seen.copies, copies)) {
            last_seen_ = which;
            return seen.visible;
        }
    }
    // The one looked at less lately makes room.
    last_seen_ = (last_seen_ + 1) % seen_.size();
    SeenCopies& seen = seen_[last_seen_];
    seen.look = look;
    seen.copies = copies;
    seen.visible.clear();
    std::ranges::copy_if(copies, std::back_inserter(seen.visible),
                         [&](const D3DXVECTOR3& offset) { return sight.Sees(offset); });
    seen.known = true;
    return seen.visible;
}

HRESULT CModel::Draw(const Selection& selection)
{
    const int highest = highest_layer(*this, selection.group);
    // A copy: the hooks around the draw may move the camera or the copies.
    // Without copies it is drawn nowhere: a floor piece whose place is among another's copies.
    const std::vector<D3DXVECTOR3> offsets =
        highest < 0 || copies.empty() ? std::vector<D3DXVECTOR3>{} : VisibleCopies();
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
    // Every model is drawn, whatever another's draw answered; the first failure is told.
    HRESULT result = S_OK;
    for_each_layer(selection, HighestLayer(selection.group), [&](const Selection& layer) {
        ForEachDrawnModel([&](CModel& model) {
            if (!model.drawn)
                return;
            if (const HRESULT drawn = model.Draw(layer); FAILED(drawn) && SUCCEEDED(result))
                result = drawn;
        });
        return S_OK;
    });
    return result;
}

HRESULT CModel::DrawSorted(const Selection& selection)
{
    SyncLoaderThreads();
    return for_each_layer(selection, HighestLayer(selection.group), draw_sorted_layer);
}
