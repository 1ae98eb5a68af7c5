#pragma once

#include "platform/file.h"

#include <cstdint>
#include <optional>

/// The processes of the machine, as far as files shared between them need: who wrote a file, and
/// whether that writer still runs.
namespace platform {

/// One process over its whole life: a number that the system hands out again later, and the moment
/// it started, which tells a new holder of the number from the old.
struct process_t {
    int id = 0;
    std::uint64_t started = 0; ///< 0 when the system does not tell.

    bool operator==(const process_t&) const = default;
};

process_t this_process();
/// Whether `process` still runs. One whose start is not known runs while its number is taken.
bool still_runs(const process_t& process);

/// A lock on a file that this process holds until the lock goes or the process ends, whichever
/// comes first; the system lets it go however the process ends, so a kill leaves none behind.
class file_lock_t {
public:
    enum class outcome_t {
        held,    ///< This process holds the lock now.
        taken,   ///< Another process holds it.
        refused, ///< Nothing stands under the name, and the folder takes no file: read-only, say.
        blocked, ///< What stands under the name is no lock file, and cannot be cleared away.
    };

    file_lock_t() = default;
    file_lock_t(file_lock_t&& other) noexcept;
    file_lock_t& operator=(file_lock_t&& other) noexcept;
    ~file_lock_t();

    /// Takes the lock on `file`, made when missing, without waiting. Only a plain file serves: a
    /// link, a folder, a pipe or a file without rights under that name is cleared away first (a
    /// link, never what it points at), and a folder that holds anything is left as it is.
    outcome_t take(const path_t& file);
    void release();
    bool held() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

} // namespace platform
