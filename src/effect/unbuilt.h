#pragma once

// The effects of families that are still to be written, as the written ones call them. Each stands
// in src/effect/unbuilt.cpp until its family is there.

#include "effect/kit/space.h"
#include "platform/math/color.h"

namespace efEffect {

/// The rotating hit of a whirling attack: two rings and swooshes of `color` for `duration`.
void rotate_hit_at(const Vec3& position, float size, D3DCOLOR color, double duration);
/// The shear burst of sparks that a thrust throws, of the kind `kind`.
void spark_burst_at(const Vec3& position, int kind, float size);
/// The thrust hit that drives along `direction`.
void thrust_hit_toward(const Vec3& position, const Vec3& direction, bool blue, float size);

/// The rising spark burst of a sword wind.
void spark_rise_burst_at(const Vec3& position, float size);
/// The heavy blow of the heaviest flash slash.
void heavy_hit_at(const Vec3& position, float size, double delay);

// The strikes of the elemental rows that other families make.
/// A tall column that swells up and collapses.
void column_burst_at(const Vec3& position, float size, double delay);
/// A diamond of thunder balls of `size`, two across, on a grid twice that, of which only the
/// centre strikes.
void thunder_grid_strike(const Vec3& position, float size, double delay);
/// Ice that shatters upright, `size` being the shards' scale.
void ice_shatter_strike(const Vec3& position, float size, double delay);

/// A flame tongue that shoots up from a point, with a disc, sparks and a ring. A negative start
/// time delays it.
void impact_burst_at(const Vec3& point, float height, float width, bool red, double startTime);
/// The heavy hit of a golden skill strike.
void strike_heavy_hit_at(const Vec3& position, float size);
/// The tinted heavy hit of a flare thrust, turned by `angle`.
void tinted_heavy_hit_at(const Vec3& position, float size, float angle);

} // namespace efEffect
