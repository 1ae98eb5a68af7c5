#pragma once

#include "corex/random.h"

#include <algorithm>

// The two draws of the floor generator.

namespace ROGUE {

/// A value between two bounds, given in either order. Equal bounds take no step.
inline int DrawBetween(int a, int b)
{
    return random_int_in_range(std::min(a, b), std::max(a, b));
}

/// One of `count` outcomes, as the remainder of a full-range draw. It always takes a step.
inline int Toss(int count)
{
    return random_int_in_range() % count;
}

} // namespace ROGUE
