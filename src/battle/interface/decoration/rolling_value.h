#pragma once

#include "corex/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace pellmar::Interface {

/// A number shown on a gauge that rolls towards its target: fast over a long way, slowing near
/// the end, and snapping within one.
struct rolling_value_t {
    std::int32_t target = no_int_value;
    double current = std::numeric_limits<double>::quiet_NaN();
    bool moving = false;

    /// True when the shown whole number has changed. The first value is shown at once.
    bool set(std::int32_t value, bool immediate)
    {
        target = value;
        if (std::isnan(current)) {
            current = value;
            moving = false;
            return true;
        }
        if (immediate) {
            current = value;
            moving = true;
            return true;
        }
        moving = value != current;
        return false;
    }

    bool advance(double dt)
    {
        if (!moving)
            return false;
        const double d = target - current;
        if (std::abs(d) < 1.0) {
            current = target;
            moving = false;
            return true;
        }
        const double before = std::trunc(current);
        const double step = std::min(std::abs(d), std::pow(std::abs(d), 0.75) * dt * 15.0);
        current += d < 0 ? -step : step;
        return std::trunc(current) != before;
    }

    /// What is shown: the truncated current value, 0 before the first `set`.
    std::int32_t shown() const { return std::isnan(current) ? 0 : real_to_int(current); }
};

} // namespace pellmar::Interface
