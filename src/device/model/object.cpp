#include "device/model/object.h"

#include "corex/files/data_files.h"
#include "corex/files/game_path.h"
#include "corex/log.h"
#include "corex/text.h"
#include "device/graphics/report.h"
#include "device/model/hierarchy.h"
#include "device/model/skinning.h"
#include "platform/mesh/animation_controller.h"

#include <utility>

namespace {

struct Registry {
    std::vector<D3DObject*> live;
    std::multimap<std::u16string, D3DObject*> by_name;
};

/// Never destroyed, so that a model in a static variable can still leave it.
Registry& registry()
{
    static Registry& instance = *new Registry;
    return instance;
}

std::unique_ptr<platform::AnimationController>
make_controller(std::vector<platform::AnimationSet> sets, D3DObjectFrame& root)
{
    if (sets.empty())
        return nullptr;
    return std::make_unique<platform::AnimationController>(
        std::move(sets), [&](std::string_view name) {
            D3DObjectFrame* frame = root.Find(name);
            return frame ? &frame->transform : nullptr;
        });
}

} // namespace

D3DObject::D3DObject() : root_(std::make_unique<D3DObjectFrame>())
{
    registry().live.push_back(this);
}

D3DObject::~D3DObject()
{
    unload();
    std::erase(registry().live, this);
}

void D3DObject::unload()
{
    if (const auto notify = std::exchange(destroy_callback, nullptr))
        notify(*this);
    controller_.reset();
    root_ = std::make_unique<D3DObjectFrame>();
    events_.clear();
    extension.reset();
    SetName({});
}

void D3DObject::ShutdownAll()
{
    StopSkinningWorkers();
    // Held for the walk, since emptying one model may let go of others.
    std::vector<std::shared_ptr<D3DObject>> held;
    for (D3DObject* object : registry().live) {
        if (auto shared = object->weak_from_this().lock())
            held.push_back(std::move(shared));
    }
    for (const auto& object : held)
        object->unload();
}

HRESULT D3DObject::Create(std::shared_ptr<D3DObject>& out, std::u16string_view path)
{
    auto object = std::make_shared<D3DObject>();
    HRESULT result = object->LoadFromFile(path);
    if (SUCCEEDED(result) && object->controller())
        result = object->AssignEvent();
    LogObjectFailure(path, result, kMissingPath);
    out = SUCCEEDED(result) ? std::move(object) : nullptr;
    return result;
}

HRESULT D3DObject::LoadFromFile(std::u16string_view path)
{
    SyncLoaderThreads();
    try {
        return LogObjectFailure(path, load(path), kMissingPath);
    } catch (const platform::XFileError& error) {
        debug_printf(u"%s: %S", path, error.what());
        return LogObjectFailure(path, E_FAIL);
    }
}

HRESULT D3DObject::load(std::u16string_view path)
{
    const auto bytes = load_data_file(path);
    if (!bytes)
        return E_FAIL;
    path_ = path;

    const platform::XFile file(*bytes, mesh_material_name_template);
    platform::XFrame frames = read_frames(file);
    std::vector<platform::AnimationSet> sets = read_animation_sets(file, frames);

    AllocateHierarchy allocator(*this);
    allocator.LoadMaterialNames(file);
    std::unique_ptr<D3DObjectFrame> root = allocator.CreateFrame(std::move(frames));
    if (std::string bone; FAILED(LinkBoneMatrices(*root, &bone)))
        throw platform::XFileError("there is no frame for the bone " + bone);
    for (const platform::XObject& object : file.objects())
        D3DObjLoadUserData::LoadTopLevelData(*this, object);

    controller_ = make_controller(std::move(sets), *root);
    root_ = std::move(root);
    frames_stale_ = true;
    if (name_.empty())
        SetName(path_file_name(path));
    return S_OK;
}

std::shared_ptr<D3DObject> D3DObject::Duplicate() const
{
    SyncLoaderThreads();
    auto copy = std::make_shared<D3DObject>();
    copy->root_ = root_->Clone();
    if (FAILED(LogDeviceFailure("D3DObject::Duplicate", LinkBoneMatrices(*copy->root_))))
        return nullptr;

    copy->SetName(name_);
    copy->path_ = path_;
    copy->translation_ = translation_;
    copy->scale_ = scale_;
    copy->rotation_ = rotation_;
    copy->base_matrix = base_matrix;
    copy->world_ = world_;
    copy->world_stale_ = world_stale_;
    if (controller_)
        copy->controller_ = make_controller(controller_->sets(), *copy->root_);
    copy->copy_animation(*this);
    return copy;
}

void D3DObject::SetName(std::u16string_view name)
{
    const std::u16string old_key = lower_case(name_);
    const std::u16string new_key = lower_case(name);
    name_ = name;
    if (new_key == old_key)
        return;

    auto& by_name = registry().by_name;
    const auto [first, last] = by_name.equal_range(old_key);
    const auto entry = std::find_if(first, last, [&](const auto& e) { return e.second == this; });
    if (entry != last)
        by_name.erase(entry);
    if (!new_key.empty())
        by_name.emplace(new_key, this);
}

bool D3DObject::ForEachMeshContainer(const ContainerVisitor& visit) const
{
    return root_->Walk([&](D3DObjectFrame& frame) {
        return std::ranges::all_of(frame.containers,
                                   [&](const auto& container) { return visit(frame, *container); });
    });
}

void D3DObject::place(D3DXVECTOR3& field, const D3DXVECTOR3& value)
{
    field = value;
    world_stale_ = true;
}

void D3DObject::SetWorldMatrix(const D3DXMATRIX& world)
{
    frames_stale_ |= world != world_;
    world_ = world;
    world_stale_ = false;
}

void D3DObject::Update(double seconds)
{
    const auto alive = shared_from_this();
    AdvanceAnimation(seconds);
    UpdateFrames();
}

void D3DObject::UpdateFrames()
{
    if (world_stale_)
        SetWorldMatrix(base_matrix * placement_matrix(scale_, rotation_, translation_));
    if (std::exchange(frames_stale_, false))
        root_->Combine(world_);
}

HRESULT D3DObject::Render()
{
    SyncLoaderThreads();
    return LogDeviceFailure("D3DObject::Render", D3DMesh::Draw(*root_));
}

std::shared_ptr<D3DObject> find_cached_d3dobject(std::u16string_view name)
{
    const auto [first, last] = registry().by_name.equal_range(lower_case(name));
    for (auto entry = first; entry != last; ++entry) {
        if (auto object = entry->second->weak_from_this().lock())
            return object;
    }
    return nullptr;
}

void ApplyMeshAlpha(D3DObject& object, int alpha)
{
    object.ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        container.SetAlpha(alpha);
        return true;
    });
}

MeshesWithMaterial CollectMeshesByMaterialName(const D3DObject& object, std::string_view name)
{
    MeshesWithMaterial found;
    object.ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        const auto match =
            std::ranges::find_if(container.materials, [&](const D3DMeshMaterial& material) {
                return equals_ignoring_case(material.name, name);
            });
        if (match != container.materials.end()) {
            found.material = static_cast<int>(match - container.materials.begin());
            found.containers.push_back(&container);
        }
        return true;
    });
    return found;
}

D3DXMATRIX placement_matrix(const D3DXVECTOR3& scale, const D3DXVECTOR3& rotation,
                            const D3DXVECTOR3& translation)
{
    return D3DXMatrixScaling(scale) * D3DXMatrixRotationY(rotation.y) *
           D3DXMatrixRotationX(rotation.x) * D3DXMatrixRotationZ(rotation.z) *
           D3DXMatrixTranslation(translation);
}
