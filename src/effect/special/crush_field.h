#pragma once

#include "effect/kit/kit.h"

// The largest single burst: a whole field of rocks and thunder around one point.

namespace efEffect {

/// A fire storm and an ice field at `point`, then, after a moment, a diamond of cells five units
/// apart: rocks at the centre and on the outer ring, thunder strikes between them, and wind
/// vortices that close in on the centre one after another.
void fx_crush_field(const Vec3& point);

} // namespace efEffect
