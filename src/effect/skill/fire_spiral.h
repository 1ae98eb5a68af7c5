#pragma once

#include "effect/kit/kit.h"

// A slash out of a spiral of flame.

namespace efEffect {

/// Four arms of 40 flame puffs that turn through half a turn in the plane of the screen while they
/// spread out to twice the size, then a slash at `angle` with streaks and a spray.
void fx_fire_spiral_slash(const Vec3& position, float size, float angle);

} // namespace efEffect
