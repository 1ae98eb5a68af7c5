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
    D3DCOLOR cone;          ///< Of the opening cones and of the rings, before their alphas.
    D3DCOLOR coneFar;       ///< The far end of the opening cones' ring colours (RGB).
    D3DCOLOR travelling;    ///< RGB.
    D3DCOLOR travellingFar; ///< The far end of the travelling cones' ring colours (RGB).
    D3DCOLOR ring;          ///< The rings' ring colours (RGB).
    D3DCOLOR glow;
};

/// Where the two forms of the thrust hit differ.
struct ThrustForm {
    bool sounded; ///< It plays its own two sounds when it is made.
    ThrustColors orangeRed;
    ThrustColors skyBlue;
    double glowLife;
};

class CHitThrust2 : public Recipe<HitThrustArgs> {
public:
    static constexpr double lasting = 0.35;

    explicit CHitThrust2(const Args& args);

    bool Update(double dt) override;

    int ringsEmitted = 0;

protected:
    CHitThrust2(const Args& args, const ThrustForm& form);

    const ThrustColors& colors() const;

private:
    bool OpeningCones();
    bool TravellingCone();
    bool Ring();

    const ThrustForm* form_;
};

/// The same blow, silent, whose travelling cones end in the colour of its set. Callers give it a
/// direction of length 1.
class CHitThrust3 : public CHitThrust2 {
public:
    explicit CHitThrust3(const Args& args);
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

/// An orange-red thrust of half the size, with its sounds, all after `delay`.
void fx_thrust_hit3(const Vec3& position, float size, double delay, const Vec3& direction);
/// The same, facing `angle` about the vertical.
void fx_thrust_hit3_at_angle(const Vec3& position, float size, float angle);
/// A blue thrust opened by rings and a burst of white streaks.
void fx_thrust_hit3_blue(const Vec3& position, float size, const Vec3& direction);
void fx_thrust_hit3_blue_at_angle(const Vec3& position, float size, float angle);
/// A fan of lightning behind a blue thrust.
void fx_thunder_thrust(const Vec3& position, float size, float angle);

} // namespace efEffect
