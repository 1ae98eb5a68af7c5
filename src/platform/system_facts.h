#pragma once

#include "platform/file.h"

#include <cstdint>
#include <string>
#include <vector>

/// What the machine says about itself. What it does not say is empty or 0.
namespace platform {

struct processor_t {
    std::string name;
    double megahertz = 0;
    int usable_count = 1; ///< The logical processors that this process may run on.
};

struct drive_t {
    path_t root;
    std::u16string label; ///< The volume's name, else where it is mounted.
    std::string file_system;
    std::uint64_t free_bytes = 0;
    std::uint64_t total_bytes = 0;
};

processor_t processor();
std::uint64_t physical_memory();
std::u16string operating_system_name();

/// The mounted disks.
std::vector<drive_t> mounted_drives();
drive_t drive_holding(const path_t& path);

} // namespace platform
