#pragma once

#include "corex/random.h"

/// A float in [0, 1) from the shared generator, in one step: what effects scatter and turn by.
inline float random_fraction()
{
    return random_float_range(0, largest_float_below_one);
}
