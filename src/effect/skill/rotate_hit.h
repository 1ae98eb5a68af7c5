#pragma once

#include "effect/kit/kit.h"

// The flourish of a landed melee strike: two flat rings that open and turn against each other
// while white swooshes flare about the point; and the hits that end in it.

namespace efEffect {

struct RotateHitArgs {
    Vec3 position{};
    float size = 1;
    D3DCOLOR color = 0xC86464C8; ///< Of the rings.
    double duration = 0.3;       ///< Of the swooshes, and of the effect.
};

class CRotateHit : public Recipe<RotateHitArgs> {
public:
    explicit CRotateHit(const Args& args);

    bool Update(double dt) override;
};

/// A cone of flame whose wide, clear end stays behind while its tip runs out along `direction`.
struct FlameConeArgs {
    Vec3 from{};
    Vec3 to{};
    Vec3 scale{};
    Vec3 endScale{};
    Vec3 direction{0, 0, 1};
    float bottom = 0; ///< The radius of the tip.
    double life = 0.25;
    double delay = 0;
};
Shape fx_flame_cone(const FlameConeArgs& args);

/// Two sounds and a rotating hit.
void fx_rotate_hit_burst(const Vec3& position);
/// Two cones along the direction, and their sound after `delay`.
void fx_cone_thrust(const Vec3& position, const Vec3& direction, double delay);
/// Impact bursts on the eight neighbouring cells, twice each, and a rotating hit.
void fx_rotate_hit_area(const Vec3& position, bool variant);
/// Four cones along the angle and a rotating hit.
void fx_thrust_hit(const Vec3& position, float angle);

} // namespace efEffect
