#include "adv/sprite/sprite_data.h"

#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/log.h"
#include "device/graphics/texture.h"

#include <map>
#include <utility>

namespace {

/// What the textures of a sprite file are ASCII in.
constexpr code_page_t kTextureNameCodePage = 20127;
constexpr std::size_t kLongestKey = 32767;

/// The data of every file that a sprite shows, by the file's name in upper case. Files of one name
/// loaded at the same time keep the order in which they came.
std::multimap<std::u16string, std::weak_ptr<const SpriteData>>& SpriteCache()
{
    static std::multimap<std::u16string, std::weak_ptr<const SpriteData>> entries;
    return entries;
}

/// Upper case as the files ignore it, so that one key never stands for two files.
std::u16string MakeSpriteKey(std::u16string_view name)
{
    std::u16string key(name.substr(0, kLongestKey));
    for (char16_t& c : key)
        c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    return key;
}

std::shared_ptr<const SpriteData> find_cached(const std::u16string& key)
{
    auto [first, last] = SpriteCache().equal_range(key);
    while (first != last) {
        if (std::shared_ptr<const SpriteData> data = first->second.lock())
            return data;
        first = SpriteCache().erase(first);
    }
    return nullptr;
}

/// Drops the entries of data that has gone.
void purge_cache()
{
    std::erase_if(SpriteCache(), [](const auto& entry) { return entry.second.expired(); });
}

/// The folder part of a path, with its last separator.
std::u16string_view folder_of(std::u16string_view path)
{
    const std::size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash + 1);
}

/// Sets the mip levels that textures are made with, for as long as it lives.
class mip_levels_scope_t {
public:
    explicit mip_levels_scope_t(int levels)
        : saved_(std::exchange(texture_mip_levels,
                               AppSettings.MipMap != 0 ? static_cast<std::uint32_t>(levels) : 1u))
    {
    }
    mip_levels_scope_t(const mip_levels_scope_t&) = delete;
    mip_levels_scope_t& operator=(const mip_levels_scope_t&) = delete;
    ~mip_levels_scope_t() { texture_mip_levels = saved_; }

private:
    std::uint32_t saved_;
};

} // namespace

std::shared_ptr<const SpriteData> SpriteData::Acquire(std::u16string_view name, int mipLevels)
{
    const std::u16string key = MakeSpriteKey(name);
    if (std::shared_ptr<const SpriteData> data = find_cached(key))
        return data;

    std::shared_ptr<SpriteData> data = LoadFile(CreateFileName(file_row::sprite, name), mipLevels);
    if (!data)
        return nullptr;
    data->name = name;
    purge_cache();
    SpriteCache().emplace(key, data);
    return data;
}

std::shared_ptr<SpriteData> SpriteData::LoadFile(std::u16string_view path, int mipLevels)
{
    const std::optional<bytes_t> bytes = load_data_file(path);
    if (!bytes) {
        debug_printf(u"%s: no such sprite file", path);
        return nullptr;
    }
    std::string fault;
    const std::optional<SpriteFile> file = ParseSpriteFile(*bytes, fault);
    std::shared_ptr<SpriteData> data = file ? Compile(*file, fault) : nullptr;
    if (!data) {
        debug_printf(u"%s: %S", path, fault);
        return nullptr;
    }

    const mip_levels_scope_t levels(mipLevels);
    const std::u16string_view folder = folder_of(path);
    for (std::size_t i = 0; i < data->textures.size(); ++i) {
        const std::u16string texturePath =
            std::u16string(folder) + to_wide(file->textures[i].name, kTextureNameCodePage);
        if (FAILED(D3DTexture::LoadFile(texturePath, data->textures[i].picture))) {
            debug_printf(u"%s: its texture %s cannot be read", path, texturePath);
            return nullptr;
        }
    }
    return data;
}
