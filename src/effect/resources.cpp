#include "effect/resources.h"

#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/log.h"
#include "device/graphics/texture.h"
#include "device/model/object.h"

#include <set>
#include <string>

namespace {

/// The pictures that were looked for and not found, so that each is logged once.
std::set<std::u16string, std::less<>>& missing_names()
{
    static std::set<std::u16string, std::less<>> names;
    return names;
}

bool is_path(std::u16string_view name)
{
    return name.starts_with(u'\\') || (name.size() > 1 && name[1] == u':');
}

void report_missing(std::u16string_view what, std::u16string_view path)
{
    if (missing_names().emplace(path).second)
        debug_printf(u"%s: %s is missing.", what, path);
}

std::uint32_t reduction_divisor()
{
    const int level = std::clamp(static_cast<int>(AppSettings.FieldReduce), 0, 8);
    return std::uint32_t{1} << level;
}

} // namespace

EffectReductionScope::EffectReductionScope()
{
    texture_reduction_divisor = reduction_divisor();
}

EffectReductionScope::~EffectReductionScope()
{
    texture_reduction_divisor = 1;
}

std::shared_ptr<D3DTexture> LoadEffectTexture(std::u16string_view name)
{
    if (name.empty())
        return nullptr;
    const std::u16string path =
        is_path(name) ? std::u16string(name) : CreateFileName(file_row::effect_picture, name);
    if (std::shared_ptr<D3DTexture> cached = D3DTexture::FindCached(path, true))
        return cached;
    if (missing_names().contains(path))
        return nullptr;
    std::shared_ptr<D3DTexture> texture;
    {
        const EffectReductionScope reduced;
        D3DTexture::LoadFile(path, texture);
    }
    if (!texture)
        report_missing(u"LoadEffectTexture", path);
    return texture;
}

std::shared_ptr<D3DObject> LoadEffectMesh(std::u16string_view name, std::u16string_view key)
{
    if (!key.empty())
        if (std::shared_ptr<D3DObject> cached = find_cached_d3dobject(key))
            return cached;
    std::u16string path = CreateFileName(file_row::object_mesh, name);
    if (!is_exist_data_file(path))
        path = CreateFileName(file_row::enemy_mesh, name);
    std::shared_ptr<D3DObject> mesh;
    {
        const EffectReductionScope reduced;
        D3DObject::Create(mesh, path);
    }
    // Each effect that asks for a mesh it cannot have says so: a burst of rocks without their
    // model tells it once for every rock.
    if (!mesh) {
        debug_printf(u"LoadEffectMesh: %s is missing.", path);
        return nullptr;
    }
    if (!key.empty())
        mesh->SetName(key);
    return mesh;
}

void ForgetEffectResources()
{
    missing_names().clear();
}
