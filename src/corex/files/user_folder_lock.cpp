#include "corex/files/user_folder_lock.h"

#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/product.h"
#include "platform/clock.h"
#include "platform/processes.h"

#include <cstdlib>

namespace {

/// Set in the environment that a restarted program inherits.
constexpr char restart_variable[] = "WENDREL_RESTARTED";

platform::file_lock_t& folder_lock()
{
    static platform::file_lock_t lock;
    return lock;
}

} // namespace

std::u16string UserFolderLockPath()
{
    return CreateFileNameByBase(user_file_row::document, format_text(u"%s.lock", application_key));
}

user_folder_lock_t LockUserFolder(double wait_seconds)
{
    using outcome_t = platform::file_lock_t::outcome_t;
    constexpr double retry_seconds = 0.1;
    const std::u16string path = UserFolderLockPath();
    if (path.empty())
        return user_folder_lock_t::unavailable;
    const platform::path_t file = platform::native_path(path);
    for (double waited = 0;; waited += retry_seconds) {
        switch (folder_lock().take(file)) {
        case outcome_t::held: return user_folder_lock_t::held;
        case outcome_t::refused: return user_folder_lock_t::unavailable;
        case outcome_t::blocked: return user_folder_lock_t::blocked;
        case outcome_t::taken: break;
        }
        if (waited >= wait_seconds)
            return user_folder_lock_t::in_use;
        platform::host_clock().sleep(retry_seconds);
    }
}

void UnlockUserFolder()
{
    folder_lock().release();
}

bool HoldsUserFolder()
{
    return folder_lock().held();
}

void MarkRestartedProgram(bool restarting)
{
    if (restarting)
        ::setenv(restart_variable, "1", 1);
    else
        ::unsetenv(restart_variable);
}

bool TakeRestartMark()
{
    const bool restarted = std::getenv(restart_variable) != nullptr;
    ::unsetenv(restart_variable);
    return restarted;
}
