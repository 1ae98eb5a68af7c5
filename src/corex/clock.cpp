#include "corex/clock.h"

#include "platform/clock.h"

double GetElapsedSeconds()
{
    return platform::host_clock().seconds();
}

platform::timer_id_t SetCallbackTimer(std::function<void(platform::timer_id_t)> callback)
{
    constexpr double tick_seconds = 0.010;
    return platform::set_timer(tick_seconds, std::move(callback));
}
