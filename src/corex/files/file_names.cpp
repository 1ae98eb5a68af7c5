#include "corex/files/file_names.h"

#include "corex/files/data_files.h"
#include "corex/files/game_path.h"
#include "corex/log.h"
#include "corex/product.h"
#include "platform/unicode.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <mutex>

namespace {

struct asset_row_t {
    file_row row;
    std::u16string_view pattern;
    std::u16string_view extension = {};
    std::optional<file_row> fallback = {};
};

constexpr asset_row_t FileNameTable[] = {
    {file_row::program, u"%s"},
    {file_row::music, u"music\\bgm%02da", u".wav"},
    {file_row::movie, u"movie\\%s", u".avi"},
    {file_row::document, u"doc\\@LOCALIZAE_POINT@\\%s"},
    {file_row::data, u"data\\%s", u".dat"},
    {file_row::sprite, u"sprite\\%s", u".spr"},
    {file_row::script, u"script\\%s", u".lua"},
    {file_row::sound, u"sound\\%s", u".ogg", file_row::sound_wav},
    {file_row::sound_wav, u"sound\\%s", u".wav"},
    {file_row::voice, u"voice\\%s", u".ogg", file_row::voice_wav},
    {file_row::voice_wav, u"voice\\%s", u".wav"},
    {file_row::shader, u"shader\\%s", u".fxo", file_row::shader_source},
    {file_row::shader_source, u"shader\\%s", u".fx"},
    {file_row::picture, u"bmp\\%s", u".png", file_row::picture_jpg},
    {file_row::picture_jpg, u"bmp\\%s", u".jpg"},
    {file_row::effect_picture, u"bmp\\effect\\%s", u".png"},
    {file_row::mesh, u"mesh\\%s", u".x"},
    {file_row::map_mesh, u"mesh\\map\\%s", u".x"},
    {file_row::object_mesh, u"mesh\\obj\\%s", u".x"},
    {file_row::enemy_mesh, u"mesh\\enemy\\%s", u".x"},
    {file_row::effect_mesh, u"mesh\\effect\\%s", u".x"},
};

enum class base_folder_t {
    documents,
    imported,
    temporary,
    company_data,
};

struct user_row_t {
    user_file_row row;
    base_folder_t base;
    std::u16string_view pattern;
    std::u16string_view extension = {};
};

constexpr user_row_t user_file_table[] = {
    {user_file_row::document, base_folder_t::documents, u"%s"},
    {user_file_row::save, base_folder_t::documents, u"save\\save%03d", u".dat"},
    {user_file_row::other_save, base_folder_t::imported, u"save\\save%03d", u".dat"},
    {user_file_row::temporary, base_folder_t::temporary, u"%s\\%s", u".tmp"},
    {user_file_row::local_data, base_folder_t::company_data, u"%s"},
};

std::mutex import_folder_lock;
platform::path_t import_folder;

template <class Entry, std::size_t count, class Row>
const Entry* find_row(const Entry (&table)[count], Row row)
{
    const Entry* entry = std::ranges::find(table, row, &Entry::row);
    if (entry != std::end(table))
        return entry;
    debug_printf(u"error: CreateFileName: %08x %S", row, "no such row");
    return nullptr;
}

template <class Entry>
std::u16string fill_in(const Entry& entry, format_args_t args)
{
    std::u16string name = vformat_text(entry.pattern, args);
    if (path_extension(name).empty())
        name += entry.extension;
    return name;
}

std::u16string asset_path(file_row row, format_args_t args)
{
    const asset_row_t* entry = find_row(FileNameTable, row);
    if (!entry)
        return {};

    std::u16string path = u'\\' + canonical_game_path(fill_in(*entry, args));
    if (entry->fallback && !is_exist_data_file(path)) {
        if (std::u16string other = asset_path(*entry->fallback, args); is_exist_data_file(other))
            return other;
    }
    return path;
}

platform::path_t base_folder(base_folder_t base)
{
    switch (base) {
    case base_folder_t::documents:
        return platform::user_folders().documents / company_key / application_key;
    case base_folder_t::temporary: return platform::user_folders().temporary;
    case base_folder_t::company_data: return platform::user_folders().local_data / company_key;
    case base_folder_t::imported: break;
    }
    const std::lock_guard lock(import_folder_lock);
    return import_folder;
}

std::u16string user_path(user_file_row row, format_args_t args)
{
    const user_row_t* entry = find_row(user_file_table, row);
    const platform::path_t base = entry ? base_folder(entry->base) : platform::path_t();
    if (base.empty())
        return {};

    std::u16string name = fill_in(*entry, args);
    // The application's folder is the start, but ".." may reach what the company's games share.
    if (entry->base == base_folder_t::company_data)
        name = format_text(u"%s\\%s", application_key, name);

    const platform::path_t path = base / platform::native_path(canonical_game_path(name));
    return platform::game_path(std::filesystem::absolute(path));
}

} // namespace

std::u16string CreateFileName(file_row row, std::u16string_view name)
{
    return asset_path(row, make_format_list(name));
}

std::u16string CreateFileName(file_row row, std::string_view name)
{
    return CreateFileName(row, to_wide(name));
}

std::u16string CreateFileName(file_row row, int number)
{
    return asset_path(row, make_format_list(number));
}

std::u16string resolve_file_name(file_row row, std::u16string_view name)
{
    return is_absolute_path(name) ? std::u16string(name) : CreateFileName(row, name);
}

std::u16string CreateFileNameByBase(user_file_row row, std::u16string_view name)
{
    return user_path(row, make_format_list(name));
}

std::u16string CreateFileNameByBase(user_file_row row, int number)
{
    return user_path(row, make_format_list(number));
}

std::u16string CreateFileNameByBase(user_file_row row, std::u16string_view folder,
                                    std::u16string_view name)
{
    return user_path(row, make_format_list(folder, name));
}

void set_import_folder(const std::filesystem::path& folder)
{
    const std::lock_guard lock(import_folder_lock);
    import_folder = folder;
}
