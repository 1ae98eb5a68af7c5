#pragma once

#include "effect/kit/kit.h"

// What aura skills scatter around a unit: petals that sweep out from above, and rising streaks.

namespace efEffect {

struct ArcScatterArgs {
    Vec3 position{};
    float cellSize = 0.6f;
    float radius = 1;
    float height = 1;
    double lifeScale = 1;
    double delay = 0;
};
/// Thirty petals that drop from above, sweep out low over the ground and settle around it.
void fx_arc_scatter(const ArcScatterArgs& args);

struct RisingStreaksArgs {
    Vec3 position{};
    float thickness = 0.4f;
    float radius = 1;
    double delay = 0;
};
/// Thirty green-yellow streaks that shoot up and outwards from a ring.
void fx_rising_streaks(const RisingStreaksArgs& args);

} // namespace efEffect
