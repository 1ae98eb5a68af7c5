#include "system/save_failure.h"

#include "corex/files/data_files.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "platform/file.h"
#include "platform/unicode.h"
#include "save/save_image.h"

namespace {

namespace text {
constexpr int save_failed_unexplained = 3;
constexpr int save_failed = 70;
constexpr int copy_failed = 71;
constexpr int move_failed = 72;
constexpr int disk_full = 73;
constexpr int read_only = 74;
constexpr int file_in_place = 75;
constexpr int folder_in_place = 76;
} // namespace text

/// Between what failed and why, as the unexplained save notice has it.
constexpr std::u16string_view paragraph = u"\r\n \r\n";

std::u16string saveload_text(int number)
{
    return std::u16string(catalog_text(catalog_t::saveload, number));
}

/// Why the save folder takes nothing, or empty where the machine does not say.
std::u16string cause_text()
{
    const platform::path_t folder =
        disk_path(save_file_path(save_slot::file_number(save_slot::quick))).parent_path();
    switch (platform::folder_write_fault(folder)) {
    case platform::write_fault_t::not_a_folder:
        return format_text(saveload_text(text::file_in_place), platform::game_path(folder));
    case platform::write_fault_t::folder_in_place:
        return format_text(saveload_text(text::folder_in_place),
                           platform::game_path(platform::last_failed_replace(folder)));
    case platform::write_fault_t::read_only: return saveload_text(text::read_only);
    case platform::write_fault_t::full: return saveload_text(text::disk_full);
    case platform::write_fault_t::unknown: break;
    }
    return {};
}

} // namespace

std::u16string save_failure_text()
{
    const std::u16string cause = cause_text();
    if (cause.empty())
        return saveload_text(text::save_failed_unexplained);
    return saveload_text(text::save_failed) + std::u16string(paragraph) + cause;
}

std::u16string slot_change_failure_text(bool moved)
{
    const std::u16string failed = saveload_text(moved ? text::move_failed : text::copy_failed);
    const std::u16string cause = cause_text();
    return cause.empty() ? failed : failed + std::u16string(paragraph) + cause;
}
