#pragma once

#include "corex/random.h"

#include <algorithm>
#include <cstdint>

// The two draws of the floor generator. They are those of random_int_in_range on the process-wide
// generator, made here so that a floor's thousands of draws cost no call and no division each.

namespace ROGUE {

inline xorshift128_t& FloorEngine()
{
    static xorshift128_t& engine = process_xorshift128();
    return engine;
}

/// A value between two bounds, given in either order. Equal bounds take no step.
inline int DrawBetween(int a, int b)
{
    return pellmar::Xorshift::uniform_int(FloorEngine(), std::min(a, b), std::max(a, b));
}

/// One of `count` outcomes, as the remainder of a full-range draw. It always takes a step.
inline int Toss(int count)
{
    return pellmar::Xorshift::uniform_int(FloorEngine(), 0, INT32_MAX) % count;
}

} // namespace ROGUE
