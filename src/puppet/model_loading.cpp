#include "puppet/model_loading.h"

#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "device/graphics/texture.h"
#include "field/field_map.h"
#include "field/text/material_text.h"

#include <utility>

namespace pellmar::puppet {
namespace {

std::weak_ptr<load_accelerator_storage_t>& live_storage()
{
    static std::weak_ptr<load_accelerator_storage_t> storage;
    return storage;
}

} // namespace

std::shared_ptr<load_accelerator_storage_t> load_accelerator_storage_t::find()
{
    return live_storage().lock();
}

std::shared_ptr<load_accelerator_storage_t> load_accelerator_storage_t::acquire()
{
    if (auto storage = find())
        return storage;
    auto storage = std::make_shared<load_accelerator_storage_t>();
    live_storage() = storage;
    return storage;
}

std::shared_ptr<CModel> load_model_part(std::u16string_view name, bool private_copy)
{
    if (name.empty())
        return nullptr;
    const std::shared_ptr<load_accelerator_storage_t> storage = load_accelerator_storage_t::find();
    std::shared_ptr<CFieldMap> field;
    if (storage) {
        if (!storage->field_map)
            storage->field_map = std::make_shared<CFieldMap>();
        field = storage->field_map;
    } else {
        field = std::make_shared<CFieldMap>();
    }
    const std::u16string path = CreateFileName(file_row::mesh, name);
    const std::unique_ptr<CXFileExtend> extension = LoadMaterialExtension(path);
    const std::uint32_t usual_levels =
        std::exchange(texture_mip_levels, AppSettings.MipMap != 0 ? puppet_mip_levels : 1u);
    std::shared_ptr<CModel> model =
        field->LoadModelWithExtend(path, extension.get(), nullptr, private_copy);
    texture_mip_levels = usual_levels;
    // The context keeps nothing of this load.
    field->model.reset();
    field->name.clear();
    return model;
}

} // namespace pellmar::puppet
