#pragma once

// The effects of families that are still to be written, as the written ones call them. Each stands
// in src/effect/unbuilt.cpp until its family is there.

#include "effect/kit/space.h"
#include "platform/math/color.h"

namespace efEffect {

/// The rising spark burst of a sword wind.
void spark_rise_burst_at(const Vec3& position, float size);

// The strikes of the elemental rows that other families make.
/// A tall column that swells up and collapses.
void column_burst_at(const Vec3& position, float size, double delay);

} // namespace efEffect
