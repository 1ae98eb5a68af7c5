#pragma once

#include "platform/system_facts.h"

#include <cstdint>
#include <string>
#include <vector>

/// The machine as the program found it.
struct system_report_t {
    std::string processor_name;
    std::uint32_t processor_clock = 0; ///< In units of 10 kHz; 0 when unknown.
    int logical_processors = 1;        ///< Those that this process may use.
    std::u16string operating_system;
    std::uint64_t total_memory = 0;
    /// At most 26, so that each can go by a letter. The one holding the program is preselected.
    std::vector<platform::drive_t> drives;
    std::size_t preselected_drive = 0;
};

/// Gathers the report at the first call.
const system_report_t& BuildSystemReport();

std::uint64_t GetTotalPhysicalMemory();

/// A drive of the report with its free space as it is now; all empty for any other index.
platform::drive_t GetDriveInfo(std::size_t index);

/// A processor clock as "3.20GHz" or "800.00MHz".
std::string FormatProcessorClock(std::uint32_t clock);

/// Writes the report to the log, which a player may send to support.
void LogSystemReport();
