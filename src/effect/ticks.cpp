#include "effect/ticks.h"

#include "corex/numbers.h"

#include <algorithm>
#include <cmath>

Ticks::Ticks(double time, double dt, double interval) : from_(time - dt), interval_(interval)
{
    if (interval > 0)
        count_ = std::max(0, real_to_int(std::floor(time / interval) - std::floor(from_ / interval)));
}
