#include "system/dialogs/dialog_timers.h"

#include "corex/clock.h"
#include "corex/work_buffer.h"

#include <QTimer>
#include <QWidget>
#include <map>
#include <mutex>

namespace {

constexpr int tick_milliseconds = 100;
constexpr double refresh_interval = 0.1;

struct timers_t {
    std::recursive_mutex lock;
    std::map<QWidget*, QTimer*> by_window;
    double next_refresh = 0;
};

timers_t& timers()
{
    static timers_t all;
    return all;
}

} // namespace

void dialog_timer_start(QWidget* window, dialog_timer_procedure procedure)
{
    if (!window)
        return;
    timers_t& all = timers();
    const std::scoped_lock hold(all.lock);
    if (all.by_window.contains(window))
        return;
    auto* timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, timer, procedure);
    // A window that goes without stopping its timer takes it along.
    QObject::connect(window, &QObject::destroyed, timer, [window] { dialog_timer_stop(window); });
    timer->start(tick_milliseconds);
    all.by_window.emplace(window, timer);
}

void dialog_timer_stop(QWidget* window)
{
    if (!window)
        return;
    timers_t& all = timers();
    const std::scoped_lock hold(all.lock);
    const auto found = all.by_window.find(window);
    if (found == all.by_window.end())
        return;
    found->second->stop();
    all.by_window.erase(found);
    if (all.by_window.empty())
        RefreshWorkStringBuffer();
}

void DialogTimerTick()
{
    timers_t& all = timers();
    const std::scoped_lock hold(all.lock);
    const double now = GetElapsedSeconds();
    if (now < all.next_refresh)
        return;
    all.next_refresh = now + refresh_interval;
    RefreshWorkStringBuffer();
}

int dialog_timer_count()
{
    timers_t& all = timers();
    const std::scoped_lock hold(all.lock);
    return static_cast<int>(all.by_window.size());
}
