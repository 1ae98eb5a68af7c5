#include "platform/user_folders.h"

#include <QStandardPaths>
#include <mutex>
#include <optional>

namespace platform {
namespace {

/// The installed data folder, from the installed program's folder. The build says where the
/// install puts them.
constexpr const char* installed_data = WENDREL_INSTALLED_DATA;

std::mutex folders_mutex;
std::optional<user_folders_t> folders_in_use;

path_t location(QStandardPaths::StandardLocation which)
{
    return QStandardPaths::writableLocation(which).toStdString();
}

} // namespace

user_folders_t desktop_user_folders()
{
    return {location(QStandardPaths::DocumentsLocation),
            location(QStandardPaths::GenericDataLocation), location(QStandardPaths::TempLocation)};
}

user_folders_t user_folders_under(const path_t& root)
{
    return {root / "documents", root / "local", root / "temp"};
}

user_folders_t user_folders()
{
    const std::scoped_lock lock(folders_mutex);
    if (!folders_in_use)
        folders_in_use = desktop_user_folders();
    return *folders_in_use;
}

void set_user_folders(user_folders_t folders)
{
    const std::scoped_lock lock(folders_mutex);
    folders_in_use = std::move(folders);
}

const path_t& program_path()
{
    static const path_t path = [] {
        std::error_code error;
        return std::filesystem::read_symlink("/proc/self/exe", error);
    }();
    return path;
}

const path_t& data_path()
{
    static const path_t path = [] {
        const path_t program_folder = program_path().parent_path();
        const path_t installed = (program_folder / installed_data).lexically_normal();
        std::error_code error;
        return std::filesystem::is_directory(installed, error) ? installed : program_folder;
    }();
    return path;
}

} // namespace platform
