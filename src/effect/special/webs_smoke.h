#pragma once

#include "effect/kit/kit.h"

// Status cues laid on a target: spider webs that snap open, and dark smoke that winds in towards
// it in the plane of the screen and lingers.

namespace efEffect {

/// Five webs, 0.07 seconds apart, each at its own turn.
void fx_spider_webs(const Vec3& position, float size);
/// Smoke that winds in from `radius` over `sweep` radians in `duration` seconds, then two clouds.
void fx_smoke_spiral(const Vec3& position, float size, float radius, float sweep,
                     double duration);
/// A dark cloud and a red one, with their sounds.
void fx_smoke_cloud_pair(const Vec3& position, float size);

} // namespace efEffect
