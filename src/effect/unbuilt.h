#pragma once

// The effects of families that are still to be written, as the written ones call them. Each stands
// in src/effect/unbuilt.cpp until its family is there.

#include "effect/kit/space.h"
#include "platform/math/color.h"

namespace efEffect {

/// A flame tongue that shoots up from a point, with a disc, sparks and a ring. A negative start
/// time delays it.
void impact_burst_at(const Vec3& point, float height, float width, bool red, double startTime);

} // namespace efEffect
