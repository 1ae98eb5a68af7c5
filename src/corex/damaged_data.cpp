#include "corex/damaged_data.h"

#include "corex/log.h"

#include <mutex>

namespace {

struct reports_t {
    std::mutex mutex;
    std::optional<std::u16string> first;
};

reports_t& reports()
{
    static reports_t all;
    return all;
}

} // namespace

void ReportDamagedData(std::u16string_view report)
{
    debug_printf(u"error: the game cannot go on: %s", report);
    const std::lock_guard lock(reports().mutex);
    if (!reports().first)
        reports().first = std::u16string(report);
}

std::optional<std::u16string> DamagedDataReport()
{
    const std::lock_guard lock(reports().mutex);
    return reports().first;
}

void ForgetDamagedData()
{
    const std::lock_guard lock(reports().mutex);
    reports().first.reset();
}
