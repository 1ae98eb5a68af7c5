#pragma once

// The effects of families that are still to be written, as the written ones call them. Each stands
// in src/effect/unbuilt.cpp until its family is there.

#include "effect/kit/space.h"

namespace efEffect {

/// The maple leaves that some arrows scatter where they land.
void maple_leaves_on_landing(const Vec3& position, float size);
/// The rising spark burst of a sword wind.
void spark_rise_burst_at(const Vec3& position, float size);
/// The heavy blow of the heaviest flash slash.
void heavy_hit_at(const Vec3& position, float size, double delay);

/// A flame tongue that shoots up from a point, with a disc, sparks and a ring. A negative start
/// time delays it.
void impact_burst_at(const Vec3& point, float height, float width, bool red, double startTime);
/// The heavy hit of a golden skill strike.
void strike_heavy_hit_at(const Vec3& position, float size);
/// The tinted heavy hit of a flare thrust, turned by `angle`.
void tinted_heavy_hit_at(const Vec3& position, float size, float angle);

} // namespace efEffect
