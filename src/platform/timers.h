#pragma once

#include <cstdint>
#include <functional>
#include <optional>

/// Repeating timers on the installed clock. They are set and killed from any
/// thread, and fire on the thread that calls `run_due_timers`: the host does so
/// whenever it pumps messages.
namespace platform {

/// Never 0, so 0 can stand for "no timer".
using timer_id_t = std::uint32_t;

timer_id_t set_timer(double interval_seconds, std::function<void(timer_id_t)> callback);

/// False when there is no such timer. A callback may kill any timer, its own
/// included.
bool kill_timer(timer_id_t id);

/// Fires each due timer once, oldest first; ticks missed meanwhile are dropped.
void run_due_timers();

/// How long a host may block before a timer is due; nothing when no timer is
/// set.
std::optional<double> seconds_until_next_timer();

} // namespace platform
