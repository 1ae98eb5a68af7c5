#include "corex/system_report.h"

#include "corex/log.h"
#include "platform/user_folders.h"

#include <algorithm>

namespace {

constexpr std::size_t drive_letters = 26;

/// The program's drive first, so that it is never cut off; the others in the system's order.
std::vector<platform::drive_t> gather_drives()
{
    std::vector<platform::drive_t> drives = {platform::drive_holding(platform::program_path())};
    for (platform::drive_t& drive : platform::mounted_drives()) {
        if (drive.root != drives.front().root && drives.size() < drive_letters)
            drives.push_back(std::move(drive));
    }
    return drives;
}

system_report_t gather()
{
    constexpr double clock_units_per_megahertz = 100;
    const platform::processor_t processor = platform::processor();
    return {.processor_name = processor.name,
            .processor_clock =
                static_cast<std::uint32_t>(processor.megahertz * clock_units_per_megahertz),
            .logical_processors = processor.usable_count,
            .operating_system = platform::operating_system_name(),
            .total_memory = platform::physical_memory(),
            .drives = gather_drives(),
            .preselected_drive = 0};
}

} // namespace

const system_report_t& BuildSystemReport()
{
    static const system_report_t report = gather();
    return report;
}

std::uint64_t GetTotalPhysicalMemory()
{
    return platform::physical_memory();
}

platform::drive_t GetDriveInfo(std::size_t index)
{
    const std::vector<platform::drive_t>& drives = BuildSystemReport().drives;
    return index < drives.size() ? platform::drive_holding(drives[index].root)
                                 : platform::drive_t();
}

std::string FormatProcessorClock(std::uint32_t clock)
{
    constexpr std::uint32_t gigahertz = 100000;
    if (clock >= gigahertz)
        return format_text("%d.%02dGHz", clock / gigahertz, clock / 1000 % 100);
    return format_text("%d.%02dMHz", clock / 100, clock % 100);
}

void LogSystemReport()
{
    const system_report_t& report = BuildSystemReport();
    LogPrint(u"[System]");
    debug_printf(u"OS: %s", report.operating_system);
    debug_printf(u"CPU: %S, %S, %d threads", report.processor_name,
                 FormatProcessorClock(report.processor_clock), report.logical_processors);
    debug_printf(u"Memory: %S", FormatByteSize(report.total_memory));
    for (const platform::drive_t& drive : report.drives) {
        debug_printf(u"Drive: %s (%S), %S free of %S", drive.label, drive.file_system,
                     FormatByteSize(drive.free_bytes), FormatByteSize(drive.total_bytes));
    }
}
