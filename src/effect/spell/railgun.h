#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// The railgun: a long beam fired sideways from a point, that pulses while muzzle rings keep
// forming at the point.

namespace efEffect {

struct RailgunArgs {
    Vec3 position{}; ///< The muzzle.
    float width = 1;
    int variant = 0; ///< 0 orange, 1 violet.
    double life = 1;
    float side = 0;  ///< At or above 0 it fires towards +x, else towards -x.
    float length = 150;
};

class CRailgun : public Recipe<RailgunArgs> {
public:
    static constexpr double ring_interval = 0.05;

    explicit CRailgun(const Args& args);

    bool Update(double dt) override;
    /// The carrier's rectangle, twice as tall.
    void CollectRects(std::vector<RECTF>& rects) const override;

    Carrier carrier;
    int rings = 0; ///< Muzzle rings made so far.

private:
    void MuzzleRing();
};

/// The whole shot: the sounds, the flashes, the fans of running bolts, and the beam.
CRailgun& fx_railgun_shot(const EffectRequest& request);

} // namespace efEffect
