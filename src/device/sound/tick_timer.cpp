#include "device/sound/tick_timer.h"

#include "platform/clock.h"
#include "platform/timers.h"

#include <algorithm>

struct TickTimer::Run {
    std::function<void()> tick;
    double interval = 0.0;
    double started = 0.0;
    std::int64_t ticks_done = 0;
    platform::timer_id_t id = 0; ///< 0 once stopped.

    void catch_up()
    {
        constexpr double rounding_slack = 1e-6;
        const double elapsed = platform::host_clock().seconds() - started;
        const auto ticks_due = static_cast<std::int64_t>(elapsed / interval + rounding_slack);
        while (id != 0 && ticks_done < ticks_due) {
            ++ticks_done;
            tick();
        }
    }
};

void TickTimer::start(std::uint32_t milliseconds, std::function<void()> tick)
{
    stop();
    run_ = std::make_shared<Run>();
    run_->tick = std::move(tick);
    run_->interval = std::max(milliseconds, 1u) / 1000.0;
    run_->started = platform::host_clock().seconds();
    run_->id =
        platform::set_timer(run_->interval, [weak = std::weak_ptr(run_)](platform::timer_id_t) {
            if (const auto run = weak.lock())
                run->catch_up();
        });
}

void TickTimer::stop()
{
    if (!run_)
        return;
    platform::kill_timer(run_->id);
    run_->id = 0;
    run_.reset();
}
