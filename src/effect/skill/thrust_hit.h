#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// The piercing blow: spinning cones, a train of cones that run out along the blow and rings that
// close in on it; with the bursts it is paired with.

namespace efEffect {

struct HitThrustArgs {
    Vec3 position{};
    Vec3 direction{1, 0, 0}; ///< Its length scales the offsets along it.
    bool blue = false;       ///< Sky blue, else orange and red.
    float size = 1;
};

/// The colours of a thrust hit.
struct ThrustColors {
    D3DCOLOR cone;         ///< Of the opening cones and of the rings, before their alphas.
    D3DCOLOR coneFar;      ///< The far end of the opening cones' ring colours (RGB).
    D3DCOLOR travelling;   ///< RGB.
    D3DCOLOR ring;         ///< The rings' ring colours (RGB).
    D3DCOLOR glow;
};

class CHitThrust2 : public Recipe<HitThrustArgs> {
public:
    static constexpr double lasting = 0.35;

    explicit CHitThrust2(const Args& args);

    bool Update(double dt) override;

    int ringsEmitted = 0;

protected:
    const ThrustColors& colors() const;

private:
    void OpeningCones();
    void TravellingCone();
    void Ring();
};

struct FlareBurstArgs {
    Vec3 position{};
    double life = 0.6;
    double startTime = 0;
    float side = 1; ///< Which way along x the reach lies: most of it ahead of the point.
    float scale = 1;
};

/// Draws nothing: it only keeps, for the time of a blow, the rectangle that the blow reaches. It
/// is not registered; the requester updates it and deletes it when it ends.
class CFlareBurst : public Recipe<FlareBurstArgs> {
public:
    explicit CFlareBurst(const Args& args);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

    Carrier reach;
};

/// Two dozen white streaks that shoot out of the point.
void fx_white_streak_burst(const EffectRequest& request);
/// Ice shards, the streak burst and a blue thrust hit, which is answered.
CHitThrust2& fx_ice_thrust_hit(const EffectRequest& request);

} // namespace efEffect
