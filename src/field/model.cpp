#include "field/model.h"
#include "field/drawn_models.h"

#include "corex/files/game_path.h"
#include "corex/log.h"
#include "corex/text.h"
#include "device/model/object.h"
#include "device/model/skinning.h"
#include "field/subset.h"

#include <map>
#include <optional>

namespace {

double global_clock = 0;
/// Over all models; counted again when it is next asked for.
std::optional<std::array<int, kMaterialBlendCount>> highest_layers;

/// Never destroyed: holders of models may be static too.
std::list<CModel*>& model_list()
{
    static auto& list = *new std::list<CModel*>;
    return list;
}

/// The files that copies were made from, by name. Every model made from one holds it, so an entry
/// lives as long as any of them.
std::map<std::u16string, std::weak_ptr<D3DObject>>& sources()
{
    static auto& map = *new std::map<std::u16string, std::weak_ptr<D3DObject>>;
    return map;
}

/// A model that moves or may be changed by itself gets a copy of its own, the first one too, so
/// that the loaded file stays as it was read; one that does neither shares the file's object.
HRESULT acquire_object(std::shared_ptr<D3DObject>& object, std::shared_ptr<D3DObject>& source,
                       std::u16string_view path, bool private_copy)
{
    const std::u16string key = lower_case(path_file_name(path));
    std::shared_ptr<D3DObject> found = sources()[key].lock();
    if (!found)
        found = find_cached_d3dobject(key);
    if (!found) {
        if (const HRESULT result = D3DObject::Create(found, path); FAILED(result))
            return result;
    }
    if (!private_copy && !found->controller()) {
        object = std::move(found);
        return S_OK;
    }
    object = found->Duplicate();
    if (!object)
        return E_FAIL;
    sources()[key] = found;
    source = std::move(found);
    return S_OK;
}

void prepare_container(ModelExtension& extension, D3DObjectFrame& frame,
                       D3DMeshContainer& container, ModelLoadContext& context)
{
    ApplySkinningNow(container);
    const D3DXMATRIX world = container.skin() ? D3DXMATRIX{} : frame.combined;
    extension.box.widen(ComputeMeshBounds(container.mesh(), &world));

    for (std::uint32_t material = 0; material < container.materials.size(); ++material) {
        SubsetDraw subset{&frame, &container, material,
                          SubsetVertexList(container.mesh(), material)};
        if (subset.vertices.empty())
            continue;
        subset.box = ComputeIndexedBounds(container.mesh(), subset.vertices);
        PrepareSubset(subset, context);
        extension.moves = extension.moves || container.skin() || subset.has(MaterialFlags::trans);
        extension.subsets.push_back(std::move(subset));
    }
    ApplySkinningNow(container);
}

std::shared_ptr<ModelExtension> prepare_object(D3DObject& object, ModelLoadContext& context)
{
    object.AdvanceAnimation(0);
    object.SetWorldMatrix({});
    object.UpdateFrames();

    auto extension = std::make_shared<ModelExtension>();
    extension->moves = object.controller() != nullptr;
    object.ForEachMeshContainer([&](D3DObjectFrame& frame, D3DMeshContainer& container) {
        prepare_container(*extension, frame, container, context);
        return true;
    });
    extension->CountLayers();
    if (!extension->box.empty()) {
        extension->centre = extension->box.centre();
        extension->radius = D3DXVec3Length(extension->box.max - extension->box.min) / 2;
    }
    return extension;
}

} // namespace

CModel::CModel() : entry_(model_list().insert(model_list().end(), this)) {}

CModel::~CModel()
{
    model_list().erase(entry_);
    RecomputeLayers();
}

HRESULT CModel::Load(std::u16string_view path, ModelLoadContext& context,
                     const D3DXMATRIX* premultiply, bool private_copy)
{
    object_.reset();
    source_.reset();
    RecomputeLayers();
    SyncLoaderThreads();
    if (const HRESULT result = acquire_object(object_, source_, path, private_copy);
        FAILED(result))
        return result;

    base_matrix = premultiply ? object_->base_matrix * *premultiply : object_->base_matrix;
    if (!object_->extension)
        object_->extension = prepare_object(*object_, context);
    return S_OK;
}

ModelExtension* CModel::extension() const
{
    return object_ ? static_cast<ModelExtension*>(object_->extension.get()) : nullptr;
}

void CModel::SetWorldMatrix(const D3DXMATRIX& world)
{
    world_ = world;
    if (object_)
        object_->SetWorldMatrix(base_matrix * world_);
}

void CModel::Pose() const
{
    if (const D3DXMATRIX placement = base_matrix * world_; placement != object_->world_matrix())
        object_->SetWorldMatrix(placement);
    object_->UpdateFrames();
}

void CModel::Advance(double seconds)
{
    const double step = follows_global_clock ? std::max(global_clock - time, 0.0) : seconds;
    time = follows_global_clock ? global_clock : time + seconds * speed;
    if (!extension())
        return;

    // An animation's event may let go of whoever holds this model.
    const std::shared_ptr<CModel> self = weak_from_this().lock();
    object_->AdvanceAnimation(step);
    if (!extension())
        return;
    Pose();
    if (!extension()->moves)
        return;

    for (SubsetDraw& subset : extension()->subsets)
        if (subset.has(MaterialFlags::trans))
            subset.UpdateFade(*this, step * speed);
    object_->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        return SUCCEEDED(object_->QueueLoad(container));
    });
}

void CModel::AdvanceAll(double seconds)
{
    global_clock += seconds;
    const SkinningBatch batch;
    ForEach([&](CModel& model) {
        if (model.advanced)
            model.Advance(seconds);
    });
}

void CModel::ForEach(const std::function<void(CModel&)>& visit)
{
    for (auto at = model_list().begin(); at != model_list().end();) {
        const std::shared_ptr<CModel> held = (*at)->weak_from_this().lock();
        if (held)
            visit(*held);
        ++at;
    }
}

void ForEachDrawnModel(const std::function<void(CModel&)>& visit)
{
    for (auto at = model_list().begin(); at != model_list().end();) {
        if (CModel& model = **at; model.drawn && !model.copies.empty())
            if (const std::shared_ptr<CModel> held = model.weak_from_this().lock())
                visit(*held);
        ++at;
    }
}

int CModel::HighestLayer(MaterialBlend group)
{
    if (!highest_layers) {
        highest_layers.emplace().fill(-1);
        for (const CModel* model : model_list())
            for (int i = 0; model->extension() && i < kMaterialBlendCount; ++i)
                (*highest_layers)[i] =
                    std::max((*highest_layers)[i], model->extension()->highest_layers[i]);
    }
    return (*highest_layers)[static_cast<int>(group)];
}

void CModel::RecomputeLayers()
{
    highest_layers.reset();
}

platform::BoundingBox ComputeBoundingBoxMesh(const CModel& model)
{
    platform::BoundingBox box;
    if (!model.object())
        return box;
    SyncLoaderThreads();
    model.object()->ForEachMeshContainer([&](D3DObjectFrame& frame, D3DMeshContainer& container) {
        const platform::BoundingBox own = ComputeMeshBounds(container.mesh());
        const bool placed = SUCCEEDED(ApplySkinningNow(container));
        if (!placed)
            debug_printf(u"ComputeBoundingBoxMesh: warning.");
        // A skinned mesh stands in the world already; one that could not be placed is taken as
        // it lies.
        const D3DXMATRIX world = container.skin() || !placed ? D3DXMATRIX{} : frame.combined;
        if (!own.empty()) {
            box.widen(D3DXVec3TransformCoord(own.min, world));
            box.widen(D3DXVec3TransformCoord(own.max, world));
        }
        return true;
    });
    return box;
}
