#include "corex/damaged_data.h"

#include "corex/log.h"

#include <mutex>
#include <set>

namespace {

struct reports_t {
    std::mutex mutex;
    std::optional<std::u16string> first;
    std::set<std::u16string> logged; ///< A file read again is not logged again.
};

reports_t& reports()
{
    static reports_t all;
    return all;
}

} // namespace

void ReportDamagedData(std::u16string_view report)
{
    const std::lock_guard lock(reports().mutex);
    if (reports().logged.emplace(report).second)
        debug_printf(u"error: the game cannot go on: %s", report);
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
    reports().logged.clear();
}
