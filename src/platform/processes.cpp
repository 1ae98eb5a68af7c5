#include "platform/processes.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

/// When the process started, in the system's ticks since boot; 0 when it cannot be read.
std::uint64_t start_of(int id)
{
    // The name in parentheses may hold spaces and parentheses: the fields follow the last one.
    const auto stat = read_file("/proc/" + std::to_string(id) + "/stat", 0, 4096);
    if (!stat)
        return 0;
    const std::string text(stat->begin(), stat->end());
    std::size_t at = text.rfind(')');
    // The start is the 22nd field; the name is the 2nd.
    for (int field = 2; field < 22 && at != std::string::npos; ++field)
        at = text.find(' ', at + 1);
    if (at == std::string::npos)
        return 0;
    std::uint64_t started = 0;
    std::from_chars(text.data() + at + 1, text.data() + text.size(), started);
    return started;
}

} // namespace

process_t this_process()
{
    static const process_t self{static_cast<int>(::getpid()), start_of(::getpid())};
    return self;
}

bool still_runs(const process_t& process)
{
    if (process.id <= 0)
        return false;
    if (::kill(process.id, 0) != 0 && errno == ESRCH)
        return false;
    return process.started == 0 || start_of(process.id) == process.started;
}

file_lock_t::file_lock_t(file_lock_t&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

file_lock_t& file_lock_t::operator=(file_lock_t&& other) noexcept
{
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

file_lock_t::~file_lock_t()
{
    release();
}

namespace {

/// The lock file, open; -1 when it cannot be opened or what stands under its name is no plain
/// file. A pipe opens without waiting for a writer.
int open_lock_file(const path_t& file)
{
    const int descriptor =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat status = {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool stands_there(const path_t& file)
{
    struct stat status = {};
    return ::lstat(file.c_str(), &status) == 0;
}

/// A lock file of this user's that has lost its rights gets them back rather than going: another
/// game may hold it, and a new file under the name would be a second lock.
bool give_rights_back(const path_t& file)
{
    struct stat status = {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_uid == ::geteuid() && ::chmod(file.c_str(), 0600) == 0;
}

/// A link, a folder or a file that cannot be written under the lock's name would leave every game
/// unlocked. The name is the game's own: what stands there goes (a link, never what it points at).
/// A folder that holds anything may be the player's: it stays, and the lock is not had.
bool clear_lock_name(const path_t& file)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::exists(status))
        return false;
    if (std::filesystem::is_directory(status))
        return ::rmdir(file.c_str()) == 0;
    return ::unlink(file.c_str()) == 0;
}

} // namespace

file_lock_t::outcome_t file_lock_t::take(const path_t& file)
{
    release();
    if (file.has_parent_path() && !create_folders(file.parent_path()))
        return outcome_t::refused;
    int descriptor = open_lock_file(file);
    if (descriptor < 0 && give_rights_back(file))
        descriptor = open_lock_file(file);
    if (descriptor < 0 && clear_lock_name(file))
        descriptor = open_lock_file(file);
    if (descriptor < 0)
        return stands_there(file) ? outcome_t::blocked : outcome_t::refused;
    // A lock of the open file itself, not of the process: another opening in this process is
    // refused as well, as a second game run in one process must be.
    int locked = 0;
    do
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(descriptor);
        return taken ? outcome_t::taken : outcome_t::refused;
    }
    descriptor_ = descriptor;
    return outcome_t::held;
}

void file_lock_t::release()
{
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
}

} // namespace platform
