#pragma once

#include "effect/kit/kit.h"

// Impacts that throw columns of light up from the ground.

namespace efEffect {

/// Six short columns that shoot up in two waves, with ground rings, smoke and sounds.
void fx_column_impact(const Vec3& position, float size);
/// A tall column and a lower flared one that swell up and collapse, sparks that are thrown up
/// and rings of dust; every piece waits for `delay`, the dust a quarter of a second more.
void fx_column_burst(const Vec3& position, float size, double delay);

} // namespace efEffect
