#include "field/field_map.h"

#include "corex/files/game_path.h"
#include "device/model/object.h"
#include "field/render/shared_state.h"
#include "field/subset.h"
#include "field/text/material_text.h"

namespace {

struct Registry {
    std::vector<CFieldMap*> field_maps;
    FieldSharedState shared;
    CFieldMap::PassCallback pass_callback;
};

/// Never destroyed: holders of field maps may be static too.
Registry& registry()
{
    static auto& instance = *new Registry;
    return instance;
}

/// There is one water plane; a second body of water moves it halfway: the average of the two.
void add_water(FieldSharedState& shared, const ModelLoadContext::Water& water)
{
    const D3DXVECTOR3 middle = water.centre_sum / water.count;
    const D3DXVECTOR3 point{middle.x, water.box.min.y, middle.z};
    const D3DXVECTOR3 normal = D3DXVec3Normalize(water.most_upward_normal);
    const bool first = D3DXVec3Length(shared.water_normal) == 0;
    shared.water_point = first ? point : (shared.water_point + point) * 0.5f;
    shared.water_normal = first ? normal : (shared.water_normal + normal) * 0.5f;
}

} // namespace

FieldSharedState& field_shared_state()
{
    return registry().shared;
}

bool NotifyFieldPass(int event)
{
    const CFieldMap::PassCallback& callback = registry().pass_callback;
    return !callback || callback(event, field_shared_state().pass_mask);
}

CFieldMap::CFieldMap()
{
    registry().field_maps.push_back(this);
}

CFieldMap::~CFieldMap()
{
    std::erase(registry().field_maps, this);
    if (registry().field_maps.empty())
        registry().shared = {};
}

std::shared_ptr<CFieldMap> CFieldMap::Create(std::u16string_view path, bool private_copy)
{
    auto field = std::make_shared<CFieldMap>();
    return field->LoadModelWithExtend(path, LoadMaterialExtension(path).get(), nullptr,
                                      private_copy)
               ? field
               : nullptr;
}

CFieldMap* CFieldMap::FindByModelName(std::u16string_view path)
{
    const std::u16string key = game_path_key(path);
    for (CFieldMap* field : registry().field_maps)
        if (field->model && game_path_key(field->model->object()->path()) == key)
            return field;
    return nullptr;
}

CFieldMap* CFieldMap::Oldest()
{
    return registry().field_maps.empty() ? nullptr : registry().field_maps.front();
}

std::shared_ptr<CModel> CFieldMap::LoadModelWithExtend(std::u16string_view path,
                                                       const CXFileExtend* extension,
                                                       const D3DXMATRIX* premultiply,
                                                       bool private_copy)
{
    using namespace MaterialFlags;

    const bool already_known = FindByModelName(path) != nullptr;
    ModelLoadContext context{.text = extension};
    model = std::make_shared<CModel>();
    if (FAILED(model->Load(path, context, premultiply, private_copy)))
        model.reset();

    if (model && !already_known) {
        field_shared_state().features |=
            context.features | background_image | sky | glare | shadows;
        if (context.water.count > 0)
            add_water(field_shared_state(), context.water);
    }
    return model;
}

CFieldMap::PassCallback CFieldMap::SetPassCallback(PassCallback callback)
{
    return std::exchange(registry().pass_callback, std::move(callback));
}
