#include "platform/timers.h"

#include "platform/clock.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

struct repeating_timer_t {
    double interval = 0.0;
    double due = 0.0;
    std::function<void(timer_id_t)> callback;
};

struct timer_table_t {
    std::mutex mutex;
    /// Shared, so that a callback outlives the killing of its own timer.
    std::map<timer_id_t, std::shared_ptr<repeating_timer_t>> timers;
    timer_id_t last_id = 0;
};

timer_table_t& table()
{
    static timer_table_t table;
    return table;
}

/// The first timer after `id` and up to `last` that is due, with its next tick already set.
std::shared_ptr<repeating_timer_t> take_next_due(timer_id_t& id, timer_id_t last, double now)
{
    const std::scoped_lock lock(table().mutex);
    for (auto at = table().timers.upper_bound(id); at != table().timers.upper_bound(last); ++at) {
        if (at->second->due <= now) {
            id = at->first;
            at->second->due = now + at->second->interval;
            return at->second;
        }
    }
    return nullptr;
}

timer_id_t newest_timer()
{
    const std::scoped_lock lock(table().mutex);
    return table().last_id;
}

} // namespace

timer_id_t set_timer(double interval_seconds, std::function<void(timer_id_t)> callback)
{
    const double due = host_clock().seconds() + interval_seconds;
    auto timer = std::make_shared<repeating_timer_t>(
        repeating_timer_t{interval_seconds, due, std::move(callback)});
    const std::scoped_lock lock(table().mutex);
    table().timers.emplace(++table().last_id, std::move(timer));
    return table().last_id;
}

bool kill_timer(timer_id_t id)
{
    // The callback is destroyed after the lock is released: what it holds may kill timers too.
    decltype(timer_table_t::timers)::node_type killed;
    const std::scoped_lock lock(table().mutex);
    killed = table().timers.extract(id);
    return !killed.empty();
}

void run_due_timers()
{
    const double now = host_clock().seconds();
    const timer_id_t last = newest_timer();
    timer_id_t id = 0;
    while (const auto timer = take_next_due(id, last, now))
        timer->callback(id);
}

std::optional<double> seconds_until_next_timer()
{
    const double now = host_clock().seconds();
    const std::scoped_lock lock(table().mutex);
    std::optional<double> shortest;
    for (const auto& [id, timer] : table().timers) {
        const double wait = std::max(timer->due - now, 0.0);
        shortest = std::min(wait, shortest.value_or(wait));
    }
    return shortest;
}

} // namespace platform
