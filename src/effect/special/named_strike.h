#pragma once

#include "effect/kit/kit.h"

// Bursts at a point: the blow of a named strike, a vortex of fire, a blue fire storm and a cloud
// of smoke blown towards the viewer.

namespace efEffect {

struct NamedStrikeArgs {
    Vec3 position{};
    float size = 5;
};

/// Waits out its delay, lets go rings, sparks, spikes and a puff of motes in its first update,
/// and ends there.
class CReppa : public Recipe<NamedStrikeArgs> {
public:
    CReppa(const Args& args, double delay) : Recipe(args, {.startTime = -delay}) {}

    bool Update(double dt) override;
};

/// Five fire rings that close onto the point, three arms of smoke that wind up out of it, then a
/// small fire bottle and a fire storm.
void fx_fire_vortex(const Vec3& position, float size);
void fx_blue_fire_storm(const Vec3& position);
/// A ball of smoke and 600 puffs blown out of a disc that faces the viewer.
void fx_smoke_ball_burst(const Vec3& position);

} // namespace efEffect
