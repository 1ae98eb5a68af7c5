#include "corex/files/save_file.h"

#include "corex/files/data_files.h"
#include "corex/formats/zip_block.h"
#include "corex/log.h"

#include <string>

namespace {

platform::file_t open_making_folders(const platform::path_t& path, platform::file_t::mode_t mode)
{
    if (mode != platform::file_t::mode_t::read)
        platform::create_folders(path.parent_path());
    return {path, mode};
}

const char* step_name(platform::replace_result_t::step_t step)
{
    using enum platform::replace_result_t::step_t;
    switch (step) {
    case create_folder: return "CreateDirectory";
    case create_temporary: return "CreateFile";
    case sync: return "FlushFileBuffers";
    case rename: return "MoveFileEx";
    default: return "WriteFile";
    }
}

} // namespace

_CFile::_CFile(std::u16string_view path, mode_t mode)
    : file_t(open_making_folders(disk_path(path), mode))
{
}

bool SaveFile(std::u16string_view path, const std::function<bool(platform::file_t&)>& write)
{
    if (path.empty()) {
        LogPrint(u"SaveFile: error. no path.");
        return false;
    }
    const platform::replace_result_t result = platform::replace_file(disk_path(path), write);
    if (!result)
        debug_printf(u"SaveFile:%s: error. %lu (%s)", step_name(result.failed_step), result.error,
                     path);
    return static_cast<bool>(result);
}

bool SaveFile(std::u16string_view path, byte_view_t bytes)
{
    return SaveFile(path, [bytes](platform::file_t& file) { return file.write(bytes); });
}

bool SaveZippedFile(std::u16string_view path, byte_view_t bytes)
{
    const auto block = ByteToZip(bytes);
    if (!block) {
        LogPrint(u"SaveZippedFile:ByteToZip: error. --");
        return false;
    }
    if (!SaveFile(path, *block)) {
        LogPrint(u"SaveZippedFile:SaveFile: error. --");
        return false;
    }
    return true;
}

std::u16string KeepDamagedFile(std::u16string_view path, std::u16string_view fault)
{
    constexpr int tries = 100;
    const platform::path_t file = disk_path(path);
    for (int number = 1; number <= tries; ++number) {
        platform::path_t kept = file;
        kept += number == 1 ? std::string(".damaged") : ".damaged" + std::to_string(number);
        if (platform::entry_exists(kept))
            continue;
        if (!platform::move_file(file, kept))
            break;
        const std::u16string name = platform::game_path(kept);
        debug_printf(u"%s: error. %s; it is kept as %s", path, fault, name);
        return name;
    }
    debug_printf(u"%s: error. %s; it could not be kept (%d)", path, fault,
                 platform::last_file_error());
    return {};
}
