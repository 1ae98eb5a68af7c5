#pragma once

#include "platform/timers.h"

#include <functional>

/// The host's clock in seconds; it never goes back.
double GetElapsedSeconds();

/// Calls `callback` every 10 ms on the main thread until `platform::kill_timer`
/// is given its id.
platform::timer_id_t SetCallbackTimer(std::function<void(platform::timer_id_t)> callback);
