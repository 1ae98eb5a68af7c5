#pragma once

#include "platform/clock.h"
#include "platform/user_folders.h"
#include "support/platform/temp_folder.h"

#include <cstdint>
#include <memory>

namespace support {

/// A machine of the test's own while it lives: a virtual clock, seeded random
/// sources, empty settings, and user folders inside a temporary folder.
class virtual_machine_t {
public:
    explicit virtual_machine_t(std::uint64_t seed = 1);
    ~virtual_machine_t();

    /// Moves the clock on and fires the timers that are then due.
    void advance(double seconds);

    const temp_folder_t& folder() const { return folder_; }

private:
    temp_folder_t folder_;
    std::shared_ptr<platform::virtual_clock_t> clock_;
    platform::user_folders_t previous_folders_;
};

} // namespace support
