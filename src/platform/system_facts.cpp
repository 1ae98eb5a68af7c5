#include "platform/system_facts.h"

#include <QStorageInfo>
#include <QSysInfo>
#include <algorithm>
#include <fstream>
#include <sched.h>
#include <unistd.h>

namespace platform {
namespace {

/// The value of the first "key : value" line of the kernel's processor list.
QString processor_field(std::string_view key)
{
    std::ifstream list("/proc/cpuinfo");
    for (std::string line; std::getline(list, line);) {
        if (line.starts_with(key))
            return QString::fromStdString(line).section(':', 1).trimmed();
    }
    return {};
}

int usable_processors()
{
    cpu_set_t set;
    return ::sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(CPU_COUNT(&set), 1) : 1;
}

drive_t describe(const QStorageInfo& volume)
{
    return {.root = volume.rootPath().toStdString(),
            .label = volume.displayName().toStdU16String(),
            .file_system = volume.fileSystemType().toStdString(),
            .free_bytes = static_cast<std::uint64_t>(std::max<qint64>(volume.bytesAvailable(), 0)),
            .total_bytes = static_cast<std::uint64_t>(std::max<qint64>(volume.bytesTotal(), 0))};
}

} // namespace

processor_t processor()
{
    return {processor_field("model name").toStdString(), processor_field("cpu MHz").toDouble(),
            usable_processors()};
}

std::uint64_t physical_memory()
{
    return static_cast<std::uint64_t>(std::max(::sysconf(_SC_PHYS_PAGES), 0L)) *
           static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::u16string operating_system_name()
{
    const QString kernel = QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion();
    return (QSysInfo::prettyProductName() + ", " + kernel).toStdU16String();
}

std::vector<drive_t> mounted_drives()
{
    std::vector<drive_t> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Memory file systems, application images and single mounted files are not what a player
        // calls a drive.
        const bool is_disk = volume.device().startsWith("/dev/") && !volume.isReadOnly();
        if (volume.isReady() && is_disk && is_folder(volume.rootPath().toStdString()))
            drives.push_back(describe(volume));
    }
    return drives;
}

drive_t drive_holding(const path_t& path)
{
    return describe(QStorageInfo(QString::fromStdString(path.native())));
}

} // namespace platform
