#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Files and folders of the machine. Nothing here throws or knows about
/// archives; after a failure `last_file_error()` holds the system's error
/// number.
namespace platform {

using path_t = std::filesystem::path;

/// Game text to a path of the machine: backslashes become slashes, letter case
/// is kept.
path_t native_path(std::u16string_view text);

/// A path of the machine as game text. Its leading forward slash is what tells it from a game file.
std::u16string game_path(const path_t& path);

/// The error number of the calling thread's last failed file operation.
int last_file_error();

/// An open file, closed with its owner.
class file_t {
public:
    enum class mode_t {
        read,       ///< An existing regular file.
        create,     ///< A new or emptied file, for reading and writing.
        append,     ///< Every write goes to the end; the file is made when it is
                    ///< missing.
        create_new, ///< Made anew, for reading and writing: it fails when anything, a link
                    ///< among others, stands under the name already.
    };

    file_t() = default;
    file_t(const path_t& path, mode_t mode);
    file_t(file_t&& other) noexcept;
    file_t& operator=(file_t&& other) noexcept;
    ~file_t();

    explicit operator bool() const { return descriptor_ >= 0; }

    /// Reads from the current position; fewer bytes than asked for means the end
    /// or an error.
    std::size_t read(std::span<std::uint8_t> out);
    /// Fills all of `out` from `offset`. It leaves the position alone, so threads
    /// may share a file.
    bool read_at(std::uint64_t offset, std::span<std::uint8_t> out) const;
    bool write(std::span<const std::uint8_t> bytes);
    bool write(const void* data, std::size_t size);
    bool seek(std::uint64_t offset);
    std::uint64_t position() const;
    std::uint64_t size() const;
    /// Waits until everything written is on the disk.
    bool sync();
    /// False when the close, or any write before it, failed.
    bool close();

private:
    int descriptor_ = -1;
    bool write_failed_ = false;
};

struct file_info_t {
    std::uint64_t size = 0;
    file_time_t modified = 0;
    bool is_folder = false;
};

struct folder_entry_t {
    std::string name; ///< UTF-8, without the folder.
    file_info_t info;
};

std::optional<file_info_t> file_info(const path_t& path);
bool is_file(const path_t& path);
bool is_folder(const path_t& path);

/// The entries of a folder sorted by name; none when it cannot be read.
std::vector<folder_entry_t> list_folder(const path_t& folder);

/// Whether anything at all stands under the name: a file, a folder, a pipe or a link to nothing.
bool entry_exists(const path_t& path);

/// What keeps files from being written into a folder, where the machine can tell.
enum class write_fault_t {
    unknown,
    not_a_folder,    ///< The folder, or one above it, is a file.
    folder_in_place, ///< A folder stands where the last safe replace into it was to put a file.
    read_only,
    full, ///< Its disk has no room for what was to be written.
};
inline constexpr std::uint64_t full_disk_room = std::uint64_t{1} << 20;
/// Looked for after a write into `folder` has failed; a folder not made yet is judged by the
/// nearest one above it that is there. Its disk is full when the last safe replace into the folder
/// that failed, in this thread, was refused for want of room (ENOSPC, EDQUOT) or wanted more than
/// the room left, or when less than `full_disk_room` is left at all.
write_fault_t folder_write_fault(const path_t& folder);
/// The file that the last safe replace into `folder` failed to put there, in this thread; empty
/// when the last one there went through.
path_t last_failed_replace(const path_t& folder);

/// The whole file, or only its first `limit` bytes when that is not 0. A whole file larger than
/// `largest` is refused (EFBIG), as is one there is no memory for (ENOMEM).
std::optional<std::vector<std::uint8_t>> read_file(const path_t& path, std::uint64_t limit = 0,
                                                   std::uint64_t largest = UINT64_MAX);

/// Makes the folder and its missing parents; true when it exists afterwards.
bool create_folders(const path_t& folder);
/// Makes `folder` (its parents as well) when it is missing, as a folder that only this user may
/// enter. True only when it is then a real folder, not a link, owned by this user, with no access
/// for anyone else; one of this user's own with wider access is narrowed to that.
bool make_private_folder(const path_t& folder);
/// Whether `folder` is a real folder, not a link, owned by this user.
bool is_own_folder(const path_t& folder);
/// Lets this user, and nobody else, run the file.
bool make_executable(const path_t& path);
/// True when the file is gone afterwards, whether or not it was there.
bool remove_file(const path_t& path);
/// Renames a file, replacing `to`.
bool move_file(const path_t& from, const path_t& to);
/// Copies a file with its time of change, a piece at a time. `to` is replaced safely.
bool duplicate_file(const path_t& from, const path_t& to);

/// How a safe replace ended: `failed_step` is the first step that went wrong.
struct replace_result_t {
    enum class step_t {
        none,
        create_folder,
        create_temporary,
        write,
        sync,
        rename,
    };

    step_t failed_step = step_t::none;
    int error = 0;

    explicit operator bool() const { return failed_step == step_t::none; }
};

/// Replaces `target` so that it is never seen half-written: `writer` fills a
/// temporary file beside it, which is synced and renamed. Missing folders are
/// made. When anything fails, or `writer` answers false or throws, the old file
/// stays whole and the temporary file is removed.
replace_result_t replace_file(const path_t& target, const std::function<bool(file_t&)>& writer);
replace_result_t replace_file(const path_t& target, std::span<const std::uint8_t> bytes);
/// Opens a new, empty file in the place of `target` at once: it is made beside it under a temporary
/// name and renamed over it, so that a link of that name is replaced, never followed, and what it
/// points at stays as it was. For a file that is written for as long as it is open, as a log is.
file_t create_in_place(const path_t& target);
/// Removes what safe replaces in `folder` left behind when their process was killed while
/// writing: the temporary files of processes that no longer run. Answers how many went.
std::size_t remove_abandoned_temporaries(const path_t& folder);

} // namespace platform
