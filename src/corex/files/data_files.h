#pragma once

/// The one way to a game file: mounted archives first, then the data folder on
/// disk. Paths are those of game_path.h. All of it may be called from any
/// thread.

#include "platform/clock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PakArchive;

/// The largest data file that is read whole: far beyond any table, picture, model or sound of a
/// game, and far below the memory of a machine.
inline constexpr std::uint64_t largest_data_file = std::uint64_t{256} << 20;

/// The whole file, or its first `limit` bytes when that is not 0. A missing
/// file gives nothing, silently; one that cannot be read (a folder, a pipe, a
/// link to nothing, one larger than `largest`, a damaged one) gives nothing and a
/// log line that names it.
std::optional<std::vector<std::uint8_t>> load_data_file(std::u16string_view path,
                                                        std::size_t limit = 0,
                                                        std::uint64_t largest = largest_data_file);

/// The file's text, decoded as its byte-order mark says, or from the ANSI code
/// page without one.
std::optional<std::u16string> LoadTextFile(std::u16string_view path);

struct file_info_t {
    std::uint64_t size = 0;
    platform::file_time_t write_time = 0;
};

/// Size and age of a file; nothing when there is no such file.
std::optional<file_info_t> GetFileInfo(std::u16string_view path);

inline bool is_exist_data_file(std::u16string_view path)
{
    return GetFileInfo(path).has_value();
}

/// `path` with its language marker replaced: by the language's folder when the
/// file exists there, else by nothing. The readers above do this themselves.
std::u16string ResolveDataPath(std::u16string_view path);

/// Where `path` lies on disk, archives aside. Each part that exists is spelled
/// as the disk has it.
std::filesystem::path disk_path(std::u16string_view path);

/// Makes `folder` the data folder and mounts its `*.pak` files in place of what
/// was mounted. Of two archives that hold a file, the later name wins. Returns
/// how many there are, at once: each is indexed on a thread of its own, and a
/// reader waits for the index it needs.
std::size_t mount_data_folder(const std::filesystem::path& folder);

/// Mounts one more archive, which wins over those mounted before.
void mount_archive(std::shared_ptr<const PakArchive> archive);

/// Closes every archive and forgets the data folder.
void unmount_data();

/// The folder of the executable: a host path that ends in a slash.
std::u16string ProgramFolder();

/// The folder last mounted; until then, the program's.
std::filesystem::path data_folder();

/// The mounted archives that could not be opened (no ZIP file, or one cut short), as files of the
/// data folder, in the order of mounting. Waits for their indexes.
std::vector<std::filesystem::path> damaged_archives();

/// Whether every index thread has finished.
bool archives_are_indexed();

/// Names the language folder, and the one pack `game_LANGUAGE.pak` that is
/// read. That pack wins over all other archives.
void set_data_language(std::u16string_view language);
