#include "save/import.h"

#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/log.h"
#include "corex/product.h"
#include "platform/file.h"
#include "platform/user_folders.h"
#include "save/save_game.h"
#include "save/save_image.h"

#include <filesystem>
#include <map>

std::optional<pellmar::data::imported_save_t> LastImportedSave;

namespace {

import_source_t current_source;
std::deque<import_request_t> queue;
/// By save folder: the slots that hold a file.
std::map<std::u16string, std::vector<int>> found_files;

/// A folder name of one part, which stays under the company's folder.
bool is_plain_folder(std::u16string_view folder)
{
    return !folder.empty() && folder != u"." && folder != u".." &&
           folder.find_first_of(u"\\/:") == std::u16string_view::npos;
}

std::filesystem::path source_folder(const import_source_t& source)
{
    return platform::user_folders().documents / company_key /
           std::filesystem::path(source.folder);
}

/// A sibling game that comes with this one carries its saves in the data, under
/// `siblings\FOLDER\`: each goes where that game keeps its own, unless the player has one there.
void place_bundled_saves(const import_source_t& source, const std::filesystem::path& folder)
{
    for (int slot = 0; slot < save_slot::count; ++slot) {
        for (const char16_t* extension : {u"dat", u"bmp"}) {
            const std::u16string name =
                format_text(u"save%03d.%s", save_slot::file_number(slot), extension);
            const std::filesystem::path target = folder / std::filesystem::path(name);
            std::error_code error;
            if (std::filesystem::exists(target, error))
                continue;
            const auto bytes =
                load_data_file(format_text(u"\\siblings\\%s\\%s", source.folder, name));
            if (bytes)
                SaveFile(platform::game_path(target), *bytes);
        }
    }
}

std::u16string text_or_empty(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string();
}

} // namespace

const import_source_t& current_import_source()
{
    return current_source;
}

std::u16string import_source_name()
{
    return current_source.folder.empty() ? current_source.product : current_source.folder;
}

const std::deque<import_request_t>& import_queue()
{
    return queue;
}

void set_import_source(const char16_t* product, const char16_t* folder, int slot,
                       std::uint32_t options)
{
    current_source = {text_or_empty(product), text_or_empty(folder)};
    if (!(product && slot < 0)) {
        const auto same = std::find_if(queue.begin(), queue.end(), [options](const auto& request) {
            return request.options == options;
        });
        if (same != queue.end()) {
            if (product)
                *same = {current_source, slot, options};
            else
                queue.erase(same);
        } else if (slot >= 0) {
            queue.push_back({current_source, slot, options});
        }
    }
    find_import_save_files(current_source);
}

void reset_import_data()
{
    queue.clear();
}

bool select_import_folder(const import_source_t& source)
{
    if (!is_plain_folder(source.folder)) {
        set_import_folder({});
        return false;
    }
    set_import_folder(source_folder(source));
    return true;
}

const std::vector<int>& find_import_save_files(const import_source_t& source)
{
    static const std::vector<int> none;
    if (!is_plain_folder(source.folder))
        return none;
    const std::filesystem::path folder = source_folder(source) / "save";
    const auto known = found_files.find(platform::game_path(folder));
    if (known != found_files.end())
        return known->second;
    place_bundled_saves(source, folder);
    std::vector<int>& slots = found_files[platform::game_path(folder)];
    for (int slot = 0; slot < save_slot::count; ++slot) {
        const std::u16string name = format_text(u"save%03d.dat", save_slot::file_number(slot));
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / std::filesystem::path(name), error))
            slots.push_back(slot);
    }
    return slots;
}

bool apply_import_data()
{
    if (queue.empty())
        return false;
    while (!queue.empty()) {
        const import_request_t request = queue.front();
        queue.pop_front();
        current_source = request.source;
        if (!select_import_folder(request.source))
            return false;
        if (LoadGameData(true, load_command_of(request.slot), true) != save_result::done ||
            !LastImportedSave)
            return false;
        pellmar::data::gather_imported(*LastImportedSave, request.options);
    }
    return true;
}
