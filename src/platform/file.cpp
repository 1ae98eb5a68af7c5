#include "platform/file.h"

#include "platform/unicode.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

using step_t = replace_result_t::step_t;

thread_local int last_error = 0;

/// The last safe replace of this thread that failed, for telling why afterwards; a replace into
/// the same folder that goes through forgets it.
struct replace_failure_t {
    path_t folder;
    path_t target;
    int error = 0;
    std::uint64_t size = 0; ///< What was to be written, as far as it was known.
};
thread_local replace_failure_t last_replace_failure;

path_t folder_key(const path_t& folder)
{
    return folder.lexically_normal() / "";
}

/// Notes how a safe replace into `folder` ended, and answers `result`.
replace_result_t noted(const path_t& folder, const path_t& target, std::uint64_t size,
                       replace_result_t result)
{
    if (result) {
        if (last_replace_failure.folder == folder_key(folder))
            last_replace_failure = {};
    } else {
        last_replace_failure = {folder_key(folder), target, result.error, size};
    }
    return result;
}

/// A folder, not a link to one, standing where a file was to be.
bool is_folder_in_place(const path_t& target)
{
    struct stat status = {};
    return !target.empty() && ::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool refused_for_room(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

/// Notes the system's error when `succeeded` is false, and answers `succeeded`.
bool checked(bool succeeded)
{
    if (!succeeded)
        last_error = errno;
    return succeeded;
}

int open_flags(file_t::mode_t mode)
{
    switch (mode) {
    case file_t::mode_t::create: return O_RDWR | O_CREAT | O_TRUNC;
    case file_t::mode_t::append: return O_WRONLY | O_CREAT | O_APPEND;
    case file_t::mode_t::create_new: return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    case file_t::mode_t::read: break;
    }
    // Opening a pipe must not wait for a writer.
    return O_RDONLY | O_NONBLOCK;
}

/// Repeats `step(done)`, which moves some bytes, until `size` are moved or no more can be.
template <class Step>
std::size_t transfer(std::size_t size, Step step)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = step(done);
        if (count < 0 && errno == EINTR)
            continue;
        if (!checked(count >= 0) || count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return done;
}

/// Makes a rename in `folder` last. Not every file system can, and the file is whole either way.
void sync_folder(const path_t& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/// A new file beside others, under a name that no other writer uses. It is made anew, so that
/// nothing planted under such a name beforehand, a link above all, is followed or reused: a name
/// that is taken gives way to the next. Unless it is renamed, the file goes with its owner.
class temporary_file_t {
public:
    explicit temporary_file_t(const path_t& folder)
    {
        // Each name that stands is passed over; a folder that holds this many is not written.
        constexpr int names_to_try = 1 << 16;
        static std::atomic<unsigned> serial = 0;
        for (int tried = 0; tried < names_to_try; ++tried) {
            path_t name = folder / ("~" + std::to_string(::getpid()) + "-" +
                                    std::to_string(++serial) + ".tmp");
            file_ = file_t(name, file_t::mode_t::create_new);
            if (file_) {
                path_ = std::move(name);
                return;
            }
            if (last_error != EEXIST)
                return;
        }
    }

    ~temporary_file_t()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    temporary_file_t(const temporary_file_t&) = delete;
    temporary_file_t& operator=(const temporary_file_t&) = delete;

    file_t& file() { return file_; }

    /// Gives the file the name `target`, replacing whatever stands there.
    bool rename_to(const path_t& target)
    {
        if (!move_file(path_, target))
            return false;
        path_.clear();
        return true;
    }

    /// The process that wrote a file of such a name; nothing for another name.
    static std::optional<pid_t> writer_of(std::string_view name)
    {
        if (!name.starts_with('~') || !name.ends_with(".tmp"))
            return std::nullopt;
        const std::string_view rest = name.substr(1, name.size() - 5);
        const std::size_t dash = rest.find('-');
        pid_t writer = 0;
        unsigned serial = 0;
        const char* end = rest.data() + rest.size();
        if (dash == std::string_view::npos ||
            std::from_chars(rest.data(), rest.data() + dash, writer).ptr != rest.data() + dash ||
            std::from_chars(rest.data() + dash + 1, end, serial).ptr != end || writer <= 0)
            return std::nullopt;
        return writer;
    }

private:
    path_t path_;
    file_t file_;
};

} // namespace

path_t native_path(std::u16string_view text)
{
    std::string path = utf16_to_bytes(text);
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::u16string game_path(const path_t& path)
{
    return bytes_to_utf16(path.native());
}

int last_file_error()
{
    return last_error;
}

file_t::file_t(const path_t& path, mode_t mode)
    : descriptor_(::open(path.c_str(), open_flags(mode) | O_CLOEXEC, 0666))
{
    if (!checked(descriptor_ >= 0) || mode != mode_t::read)
        return;
    struct stat status = {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        close();
        last_error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    }
}

file_t::file_t(file_t&& other) noexcept
{
    *this = std::move(other);
}

file_t& file_t::operator=(file_t&& other) noexcept
{
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        write_failed_ = std::exchange(other.write_failed_, false);
    }
    return *this;
}

file_t::~file_t()
{
    close();
}

std::size_t file_t::read(std::span<std::uint8_t> out)
{
    return transfer(out.size(), [&](std::size_t done) {
        return ::read(descriptor_, out.data() + done, out.size() - done);
    });
}

bool file_t::read_at(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    return out.size() == transfer(out.size(), [&](std::size_t done) {
               const auto position = static_cast<off_t>(offset + done);
               return ::pread(descriptor_, out.data() + done, out.size() - done, position);
           });
}

bool file_t::write(std::span<const std::uint8_t> bytes)
{
    const std::size_t written = transfer(bytes.size(), [&](std::size_t done) {
        return ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    });
    write_failed_ |= written != bytes.size();
    return written == bytes.size();
}

bool file_t::write(const void* data, std::size_t size)
{
    return write({static_cast<const std::uint8_t*>(data), size});
}

bool file_t::seek(std::uint64_t offset)
{
    return checked(::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) >= 0);
}

std::uint64_t file_t::position() const
{
    return static_cast<std::uint64_t>(std::max<off_t>(::lseek(descriptor_, 0, SEEK_CUR), 0));
}

std::uint64_t file_t::size() const
{
    struct stat status = {};
    return checked(::fstat(descriptor_, &status) == 0) ? status.st_size : 0;
}

bool file_t::sync()
{
    return checked(::fsync(descriptor_) == 0);
}

bool file_t::close()
{
    const bool closed = descriptor_ < 0 || checked(::close(std::exchange(descriptor_, -1)) == 0);
    return closed && !write_failed_;
}

std::optional<file_info_t> file_info(const path_t& path)
{
    struct stat status = {};
    if (!checked(::stat(path.c_str(), &status) == 0))
        return std::nullopt;
    const file_time_t modified = file_time_of_unix_epoch +
                                 status.st_mtim.tv_sec * file_time_per_second +
                                 status.st_mtim.tv_nsec / 100;
    return file_info_t{static_cast<std::uint64_t>(status.st_size), modified,
                       S_ISDIR(status.st_mode)};
}

bool is_file(const path_t& path)
{
    const auto info = file_info(path);
    return info && !info->is_folder;
}

bool is_folder(const path_t& path)
{
    const auto info = file_info(path);
    return info && info->is_folder;
}

std::vector<folder_entry_t> list_folder(const path_t& folder)
{
    std::vector<folder_entry_t> entries;
    std::error_code error;
    const std::filesystem::directory_iterator end;
    for (std::filesystem::directory_iterator at(folder, error); !error && at != end;
         at.increment(error)) {
        if (const auto info = file_info(at->path()))
            entries.push_back({at->path().filename().native(), *info});
    }
    std::ranges::sort(entries, {}, &folder_entry_t::name);
    return entries;
}

bool entry_exists(const path_t& path)
{
    struct stat status = {};
    return checked(::lstat(path.c_str(), &status) == 0);
}

path_t last_failed_replace(const path_t& folder)
{
    const replace_failure_t& failed = last_replace_failure;
    return failed.folder == folder_key(folder) ? failed.target : path_t();
}

write_fault_t folder_write_fault(const path_t& folder)
{
    path_t at = folder;
    struct stat status = {};
    while (::stat(at.c_str(), &status) != 0) {
        if (errno == ENOTDIR)
            return write_fault_t::not_a_folder;
        if (!at.has_relative_path())
            return write_fault_t::unknown;
        at = at.parent_path();
    }
    if (!S_ISDIR(status.st_mode))
        return write_fault_t::not_a_folder;
    struct statvfs disk = {};
    if (::statvfs(at.c_str(), &disk) != 0)
        return write_fault_t::unknown;
    if ((disk.f_flag & ST_RDONLY) != 0 || ::access(at.c_str(), W_OK) != 0)
        return write_fault_t::read_only;
    const std::uint64_t room = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    const replace_failure_t& failed = last_replace_failure;
    const bool failed_here = !failed.folder.empty() && failed.folder == folder_key(folder);
    if (failed_here && is_folder_in_place(failed.target))
        return write_fault_t::folder_in_place;
    if (room < full_disk_room ||
        (failed_here && (refused_for_room(failed.error) || room < failed.size)))
        return write_fault_t::full;
    return write_fault_t::unknown;
}

std::optional<std::vector<std::uint8_t>> read_file(const path_t& path, std::uint64_t limit,
                                                   std::uint64_t largest)
{
    const file_t file(path, file_t::mode_t::read);
    if (!file)
        return std::nullopt;
    const std::uint64_t size = limit != 0 ? std::min(limit, file.size()) : file.size();
    if (size > largest) {
        last_error = EFBIG;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        last_error = ENOMEM;
        return std::nullopt;
    }
    if (!file.read_at(0, bytes))
        return std::nullopt;
    return bytes;
}

bool create_folders(const path_t& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (is_folder(folder))
        return true;
    last_error = error.value();
    return false;
}

bool make_private_folder(const path_t& folder)
{
    if (!create_folders(folder.parent_path()))
        return false;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return checked(false);
    struct stat status{};
    if (::lstat(folder.c_str(), &status) != 0)
        return checked(false);
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
        last_error = EPERM;
        return false;
    }
    return (status.st_mode & 077) == 0 || checked(::chmod(folder.c_str(), 0700) == 0);
}

bool is_own_folder(const path_t& folder)
{
    struct stat status{};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid();
}

bool make_executable(const path_t& path)
{
    return checked(::chmod(path.c_str(), 0700) == 0);
}

bool remove_file(const path_t& path)
{
    return checked(::unlink(path.c_str()) == 0 || errno == ENOENT);
}

bool move_file(const path_t& from, const path_t& to)
{
    return checked(std::rename(from.c_str(), to.c_str()) == 0);
}

namespace {

/// A safe replace whose writer is to write `size` bytes; 0 when that is not known beforehand.
replace_result_t replace_sized(const path_t& target, const std::function<bool(file_t&)>& writer,
                               std::uint64_t size)
{
    const path_t folder = target.has_parent_path() ? target.parent_path() : path_t(".");
    if (!create_folders(folder))
        return noted(folder, target, size, {step_t::create_folder, last_error});

    temporary_file_t temporary(folder);
    file_t& file = temporary.file();
    const auto failed = [&](step_t step) {
        return noted(folder, target, std::max(size, file.position()), {step, last_error});
    };
    if (!file)
        return failed(step_t::create_temporary);
    last_error = 0;
    if (!writer(file))
        return failed(step_t::write);
    if (!file.sync())
        return failed(step_t::sync);
    if (!file.close())
        return failed(step_t::write);
    if (!temporary.rename_to(target))
        return failed(step_t::rename);
    sync_folder(folder);
    return noted(folder, target, size, {});
}

} // namespace

bool duplicate_file(const path_t& from, const path_t& to)
{
    constexpr std::size_t piece = 1 << 20;
    file_t source(from, file_t::mode_t::read);
    if (!source)
        return false;
    const std::uint64_t size = source.size();
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(size, piece));
    const bool copied = static_cast<bool>(replace_sized(
        to,
        [&](file_t& file) {
            for (std::uint64_t at = 0; at < size;) {
                const std::span part(bytes.data(), std::min<std::uint64_t>(piece, size - at));
                if (!source.read_at(at, part) || !file.write(part))
                    return false;
                at += part.size();
            }
            return true;
        },
        size));
    if (!copied)
        return false;
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(from, error);
    if (!error)
        std::filesystem::last_write_time(to, modified, error);
    return true;
}

replace_result_t replace_file(const path_t& target, const std::function<bool(file_t&)>& writer)
{
    return replace_sized(target, writer, 0);
}

replace_result_t replace_file(const path_t& target, std::span<const std::uint8_t> bytes)
{
    return replace_sized(
        target, [&](file_t& file) { return file.write(bytes); }, bytes.size());
}

file_t create_in_place(const path_t& target)
{
    const path_t folder = target.has_parent_path() ? target.parent_path() : path_t(".");
    temporary_file_t temporary(folder);
    if (!temporary.file() || !temporary.rename_to(target))
        return {};
    sync_folder(folder);
    return std::move(temporary.file());
}

std::size_t remove_abandoned_temporaries(const path_t& folder)
{
    std::size_t removed = 0;
    for (const folder_entry_t& entry : list_folder(folder)) {
        const std::optional<pid_t> writer = temporary_file_t::writer_of(entry.name);
        // A writer that still runs may be writing it now.
        if (!writer || entry.info.is_folder || *writer == ::getpid() ||
            ::kill(*writer, 0) == 0 || errno != ESRCH)
            continue;
        removed += remove_file(folder / entry.name);
    }
    return removed;
}

} // namespace platform
