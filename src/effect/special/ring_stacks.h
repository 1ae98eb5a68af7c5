#pragma once

#include "effect/kit/kit.h"

// Stacks of three glowing rings, from the feet upwards, that mark a change of status.

namespace efEffect {

/// 0 until 0.2, up to 1 and back by 0.6, up to 1 again by 0.8, and 1 from then on.
float ease_pulse_then_settle(double x);

/// Rings that hold beside the target, then swirl in onto it and shrink away.
void fx_converging_rings(const Vec3& position, float size);
/// Rings that glow, then shrink to nothing.
void fx_shrinking_ring_stack(const Vec3& position, float size);
/// Rings that throb once and settle at half their size.
void fx_pulsing_ring_stack(const Vec3& position, float size);

} // namespace efEffect
