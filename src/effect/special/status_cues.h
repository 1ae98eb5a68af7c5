#pragma once

#include "effect/kit/kit.h"

// The pieces that status changes are made of: poison cues and a helix of wind.

namespace efEffect {

/// Green poisonous smoke and bubbles, with their sounds.
void fx_poison_cloud(const Vec3& position, float size);
/// The same with sparkles.
void fx_poison_cloud_sparkles(const Vec3& position, float size);
/// A larger cloud with sparkles and a column of smoke.
void fx_poison_smoke(const Vec3& position, float size);
/// A poisoned slash, then the larger cloud.
void fx_poison_strike(const Vec3& position, float size);
/// Green bubbles over a short cloud.
void fx_green_bubbles(const Vec3& position, float size);

struct OrbitingWindArgs {
    Vec3 centre{};
    float size = 1;
    float endSize = 1;
    float radius = 1;
    float startAngle = 0;
    double life = 1;
    double delay = 0;
};
/// A flat swirl that circles the centre four times a second and turns once a second.
Particle fx_orbiting_wind(const OrbitingWindArgs& args);

/// Sixty pairs of swirls, one climbing and one falling, in a double helix `height` tall.
void fx_wind_helix(const Vec3& position, float size, float height, double delay = 0);

} // namespace efEffect
