#include "platform/user_folders.h"

#include <QFile>
#include <QStandardPaths>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
namespace {

/// The installed data folder, from the installed program's folder. The build says where the
/// install puts them.
constexpr const char* installed_data = WENDREL_INSTALLED_DATA;

std::mutex folders_mutex;
std::optional<user_folders_t> folders_in_use;

/// The folders that the environment names, whose bytes Qt may have read as something else.
constexpr const char* named_folders[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR", "HOME"};

/// Qt reads the system's names as UTF-8 and turns other bytes into U+FFFD, which names another
/// folder. Where its answer begins with a folder that the environment names, that folder's own
/// bytes stand in for it; the longest such folder wins.
path_t with_system_bytes(const QString& location)
{
    std::string best_bytes;
    qsizetype best_length = -1;
    for (const char* name : named_folders) {
        const char* raw = std::getenv(name);
        if (!raw || !*raw)
            continue;
        std::string bytes(raw);
        while (bytes.size() > 1 && bytes.back() == '/')
            bytes.pop_back();
        const QString decoded = QFile::decodeName(QByteArray::fromStdString(bytes));
        const bool inside = location == decoded || location.startsWith(decoded + u'/');
        if (inside && decoded.size() > best_length) {
            best_bytes = std::move(bytes);
            best_length = decoded.size();
        }
    }
    if (best_length < 0)
        return QFile::encodeName(location).toStdString();
    return best_bytes + QFile::encodeName(location.mid(best_length)).toStdString();
}

path_t location(QStandardPaths::StandardLocation which)
{
    return with_system_bytes(QStandardPaths::writableLocation(which));
}

} // namespace

user_folders_t desktop_user_folders()
{
    return {location(QStandardPaths::DocumentsLocation),
            location(QStandardPaths::GenericDataLocation), location(QStandardPaths::TempLocation)};
}

path_t user_settings_folder()
{
    return location(QStandardPaths::GenericConfigLocation);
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
